// HeadlessAudioDevice: an audio device without sound, for tests, scripted runs and
// --headless. It keeps time from advance() alone (a clip sounds for its length, from the end
// of its delay) and records every clip that started to sound, with its volume, so a test can check what a
// listener would have heard and when, and every clip asked to be decoded ahead.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Ref.h"

namespace pb {

class HeadlessAudioDevice : public AudioDevice {
public:
    struct Played {
        std::string clip;    // the clip's key
        std::string source;  // the name of the source's object
        double at;           // device time at which it started to sound
        float volume;        // as the mixer let it sound when it started
    };

    void play(AudioSource& source, std::shared_ptr<AudioClip> clip, double delay) override;
    void stop(AudioSource& source) override;
    bool playing(const AudioSource& source) const override;
    void advance(float dt) override;
    // Paused, advance() keeps the clock still.
    void pause(bool paused) override { paused_ = paused; }
    bool paused() const { return paused_; }

    double time() const { return now_; }
    // In the order the clips started; a clip cut during its delay never started.
    const std::vector<Played>& played() const { return played_; }
    void clear() { played_.clear(); }
    void prepare(const AudioClip& clip) override { prepared_.push_back(clip.key); }
    // The keys of the clips asked to be decoded ahead, in that order.
    const std::vector<std::string>& prepared() const { return prepared_; }
    // The volume a playing source sounds at, as of the last advance or start; -1 when silent.
    float volume(const AudioSource& source) const;

private:
    struct Voice {
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        double start;
        double end;
        bool started;
        float volume = 0;
    };
    void begin(Voice& v);

    double now_ = 0;
    bool paused_ = false;
    std::vector<Voice> voices_;  // one per playing source
    std::vector<Played> played_;
    std::vector<std::string> prepared_;
};

}  // namespace pb
