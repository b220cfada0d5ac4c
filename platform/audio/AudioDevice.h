// AudioDevice: what turns audio sources into sound. The world provides one as a service;
// sources find it there, so a world without a device is simply silent.
//
// Each source has one channel: playing on it cuts what it played before. The headless device
// keeps time and a record; the desktop device plays through SDL behind the same interface.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace pb {

class AudioSource;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts `clip` on the source's channel after `delay` seconds (cutting what it played).
    // The source's loop and volume are read while it plays.
    virtual void play(AudioSource& source, std::shared_ptr<AudioClip> clip, double delay) = 0;
    virtual void stop(AudioSource& source) = 0;
    // True from play() until the clip has ended or was stopped, including the delay before it.
    virtual bool playing(const AudioSource& source) const = 0;
    // Moves the device's clock on by the frame time.
    virtual void advance(float dt) = 0;
    // Paused, every sound holds where it is (a sound started meanwhile holds at its start) and
    // resumes from there; nobody hears anything. The device's clock moves only with advance().
    virtual void pause(bool paused) = 0;
    // Decodes a clip that will be played soon, so that playing it costs no decoding then.
    virtual void prepare(const AudioClip&) {}
    // The same, done before it returns, on the calling thread (one that opens the device).
    virtual void prepareNow(const AudioClip& clip) { prepare(clip); }
    // False while a clip asked for ahead is still being decoded, so playing it now would wait.
    virtual bool prepared(const AudioClip&) const { return true; }
};

}  // namespace pb
