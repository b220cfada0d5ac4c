/*
 * Simulates playback on a clock that moves only in advance. play replaces the source's voice with
 * one holding its start and end times, begin marks it as sounding and records it, and advance
 * starts, refreshes and drops voices as the clock passes those times.
 */
#include "platform/audio/HeadlessAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"

namespace pb {

void HeadlessAudioDevice::play(AudioSource& source, std::shared_ptr<AudioClip> clip, double delay) {
    stop(source);
    if (!clip) return;
    const double start = now_ + std::max(delay, 0.0);
    const double length = std::max(clip->length, 0.0);
    voices_.push_back({Ref<AudioSource>(&source), std::move(clip), start, start + length, false});
    if (delay <= 0) begin(voices_.back());
}

void HeadlessAudioDevice::stop(AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) { return v.source.get() == &source; });
}

bool HeadlessAudioDevice::playing(const AudioSource& source) const {
    for (const auto& v : voices_)
        if (v.source.get() == &source) return v.source->loop || now_ < v.end;
    return false;
}

float HeadlessAudioDevice::volume(const AudioSource& source) const {
    for (const auto& v : voices_)
        if (v.source.get() == &source && v.started) return v.volume;
    return -1;
}

void HeadlessAudioDevice::advance(float dt) {
    if (paused_) return;
    now_ += dt;
    std::erase_if(voices_, [&](Voice& v) {
        AudioSource* s = v.source.get();
        if (!s) return true;
        // Starting comes before the end test, so a clip that begins and ends within one step is
        // still recorded.
        if (!v.started && now_ >= v.start) begin(v);
        if (v.started) v.volume = mixedVolume(*s);
        if (now_ < v.end) return false;
        if (!s->loop) return true;
        // Looping: move the end to that of the repetition now sounding.
        const double length = v.clip->length;
        // With an end at 2, a length of 2 and the clock at 7, floor(5 / 2) + 1 = 3 lengths are
        // added and the end becomes 8.
        if (length > 0) v.end += (std::floor((now_ - v.end) / length) + 1) * length;
        return false;
    });
}

void HeadlessAudioDevice::begin(Voice& v) {
    v.started = true;
    v.volume = mixedVolume(*v.source);
    played_.push_back({v.clip->key, v.source->object().name(), v.start, v.volume});
}

}  // namespace pb
