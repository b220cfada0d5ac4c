// LateAudioDevice: an audio device that opens the real one only when told to, so that opening
// a sound card (or finding there is none) never delays the first picture on screen. Until
// then it keeps time by itself; whatever is meant to be sounding when the real device opens
// starts there from its beginning, since nobody has heard it yet. Opening takes 100 ms or
// more: openInBackground() does it on a thread of its own. The first advance() after it is
// done writes the opener's log lines on the caller's thread and asks the new device to decode
// what waits to play; the device is handed over at the first advance() that finds those
// decoded, so no frame waits for a decoding.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"

namespace pb {

class LateAudioDevice : public AudioDevice {
public:
    using Opener = std::function<std::unique_ptr<AudioDevice>()>;
    explicit LateAudioDevice(Opener opener);

    ~LateAudioDevice() override;

    // Opens the real device (once) and hands it what is waiting or sounding.
    void open();
    // The same, with the opening on another thread; nothing when it is open or opening.
    void openInBackground();
    // Waits for an opening in the background and hands over now.
    void finishOpening();
    bool isOpen() const { return real_ != nullptr; }
    AudioDevice* real() const { return real_.get(); }

    void play(AudioSource& source, std::shared_ptr<AudioClip> clip, double delay) override;
    void stop(AudioSource& source) override;
    bool playing(const AudioSource& source) const override;
    void advance(float dt) override;
    // Before the real device opens only remembered: it opens paused.
    void pause(bool paused) override;
    // Before the real device is handed over, remembered and passed on to it then.
    void prepare(const AudioClip& clip) override;

private:
    struct Waiting {
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        double start;  // when it is meant to start sounding
    };
    bool over(const Waiting& w) const;
    // Takes what the opening thread made; its clips are decoded before it is handed over.
    void takeMade();
    bool waitingPrepared() const;
    void handOver(std::unique_ptr<AudioDevice> real);

    Opener opener_;
    std::unique_ptr<AudioDevice> real_;
    double now_ = 0;
    bool paused_ = false;
    std::vector<Waiting> waiting_;  // one per source, before the real device opens
    // Copies, for the real device: the clips may be gone by the time it opens.
    std::vector<std::shared_ptr<AudioClip>> toPrepare_;
    // While opening in the background: the thread, and what it made once `opened_` is set.
    std::thread opening_;
    std::atomic<bool> opened_ = false;
    std::unique_ptr<AudioDevice> made_;
    std::vector<log::Line> madeLog_;
    std::unique_ptr<AudioDevice> decoding_;  // opened, decoding what waits before the handover
};

}  // namespace pb
