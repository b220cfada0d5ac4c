/*
 * Works out how loud a source sounds. The key of its clip picks a group through the prefix rules,
 * and that group's gain scales the source's own volume. mixedVolume finds the mixer through the
 * source's world.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace pb {

namespace {
float clamped(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }  // also catches NaN
}  // namespace

// A repeated prefix keeps its first group. A longer prefix has to be added before a shorter one it
// begins with, or it never matches.
void AudioMixer::addRule(std::string prefix, AudioGroup group) {
    for (const Rule& r : rules_)
        if (r.prefix == prefix) return;
    rules_.push_back({std::move(prefix), group});
}

AudioGroup AudioMixer::groupOf(std::string_view clipKey) const {
    for (const Rule& r : rules_)
        if (clipKey.starts_with(r.prefix)) return r.group;
    return AudioGroup::Effects;
}

void AudioMixer::setGain(AudioGroup group, float gain) { gains_[static_cast<size_t>(group)] = clamped(gain); }

float AudioMixer::volumeOf(const AudioSource& source) const {
    const float own = clamped(source.volume);
    return source.clip ? own * gain(groupOf(source.clip->key)) : own;
}

float mixedVolume(const AudioSource& source) {
    const World* w = source.object().world();
    const AudioMixer* mixer = w ? w->service<AudioMixer>() : nullptr;
    return mixer ? mixer->volumeOf(source) : clamped(source.volume);
}

}  // namespace pb
