// AudioSource: a component that plays one clip at a time on its own channel of the world's
// audio device (world.service<AudioDevice>()).
//
// play() restarts: it cuts whatever the source was playing. A source with no clip, or in a
// world without a device, plays nothing. A source that is not active and enabled does not
// start, and stops when it is deactivated, disabled or destroyed. With playOnAwake it plays
// each time it becomes active.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace pb {

class AudioDevice;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool playOnAwake = false;
    bool loop = false;
    float volume = 1;  // 0..1

    void play() { playDelayed(0); }
    void playDelayed(float seconds);
    void stop();
    // From play() until the clip ends or is stopped, including a delay before it.
    bool isPlaying() const;
    // A different clip cuts what the source was playing, as the old clip no longer applies.
    void setClip(std::shared_ptr<AudioClip> c);

    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    AudioDevice* device() const;
};

}  // namespace pb
