// LateAudioDevice: an audio device that opens the real one only when told to, so that opening
// a sound card (or finding there is none) never delays the first picture on screen. Until
// then it keeps time by itself; whatever is meant to be sounding when the real device opens
// starts there from its beginning, since nobody has heard it yet.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Ref.h"

namespace pb {

class LateAudioDevice : public AudioDevice {
public:
    using Opener = std::function<std::unique_ptr<AudioDevice>()>;
    explicit LateAudioDevice(Opener opener);

    // Opens the real device (once) and hands it what is waiting or sounding.
    void open();
    bool isOpen() const { return real_ != nullptr; }
    AudioDevice* real() const { return real_.get(); }

    void play(AudioSource& source, std::shared_ptr<AudioClip> clip, double delay) override;
    void stop(AudioSource& source) override;
    bool playing(const AudioSource& source) const override;
    void advance(float dt) override;
    // Before the real device opens only remembered: it opens paused.
    void pause(bool paused) override;

private:
    struct Waiting {
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        double start;  // when it is meant to start sounding
    };
    bool over(const Waiting& w) const;

    Opener opener_;
    std::unique_ptr<AudioDevice> real_;
    double now_ = 0;
    bool paused_ = false;
    std::vector<Waiting> waiting_;  // one per source, before the real device opens
};

}  // namespace pb
