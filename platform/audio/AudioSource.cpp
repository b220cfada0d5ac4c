/*
 * Passes a source's requests to the audio device its world offers, keeping no playing state of its
 * own. Starting goes through playDelayed, which refuses an inactive source, while the enable,
 * disable and destroy hooks start and stop playback. Without a world or a device, requests do
 * nothing and isPlaying is false.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace pb {

namespace {
const auto registered = registerComponent<AudioSource>("AudioSource")
                            .field("clip", &AudioSource::clip)
                            .field("playOnAwake", &AudioSource::playOnAwake)
                            .field("loop", &AudioSource::loop)
                            .field("volume", &AudioSource::volume)
                            .handler("play", &AudioSource::play)
                            .handler("stop", &AudioSource::stop);
}  // namespace

AudioDevice* AudioSource::device() const {
    World* w = object().world();
    return w ? w->service<AudioDevice>() : nullptr;
}

void AudioSource::playDelayed(float seconds) {
    AudioDevice* d = device();
    if (!d) return;
    // Not created yet counts as ready: another component may play it from its own creation hook.
    if (!enabled() || !object().activeInHierarchy() || object().destroyed()) return;
    // A play with no clip still cuts what the source was playing.
    if (clip)
        d->play(*this, clip, seconds);
    else
        d->stop(*this);
}

void AudioSource::stop() {
    if (AudioDevice* d = device()) d->stop(*this);
}

bool AudioSource::isPlaying() const {
    AudioDevice* d = device();
    return d && d->playing(*this);
}

// Setting the same clip again leaves it playing; a new one is not started here.
void AudioSource::setClip(std::shared_ptr<AudioClip> c) {
    if (c == clip) return;
    stop();
    clip = std::move(c);
}

void AudioSource::onEnabled() {
    if (playOnAwake) play();
}

void AudioSource::onDisabled() { stop(); }

void AudioSource::onDestroyed() { stop(); }

}  // namespace pb
