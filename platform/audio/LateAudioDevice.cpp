#include "platform/audio/LateAudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace pb {

LateAudioDevice::LateAudioDevice(Opener opener) : opener_(std::move(opener)) {}

bool LateAudioDevice::over(const Waiting& w) const {
    const AudioSource* s = w.source.get();
    if (!s) return true;
    if (s->loop) return false;
    return now_ >= w.start + (w.clip ? w.clip->length : 0.0);
}

void LateAudioDevice::open() {
    if (real_ || !opener_) return;
    real_ = opener_();
    opener_ = nullptr;
    if (!real_) return;
    if (paused_) real_->pause(true);
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& w : waiting)
        if (!over(w)) real_->play(*w.source, w.clip, std::max(0.0, w.start - now_));
}

void LateAudioDevice::play(AudioSource& source, std::shared_ptr<AudioClip> clip, double delay) {
    if (real_) return real_->play(source, std::move(clip), delay);
    stop(source);
    waiting_.push_back({Ref<AudioSource>(&source), std::move(clip), now_ + std::max(0.0, delay)});
}

void LateAudioDevice::stop(AudioSource& source) {
    if (real_) return real_->stop(source);
    std::erase_if(waiting_, [&](const Waiting& w) { return w.source.get() == &source || !w.source; });
}

bool LateAudioDevice::playing(const AudioSource& source) const {
    if (real_) return real_->playing(source);
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [&](const Waiting& w) { return w.source.get() == &source && !over(w); });
}

void LateAudioDevice::pause(bool paused) {
    paused_ = paused;
    if (real_) real_->pause(paused);
}

void LateAudioDevice::advance(float dt) {
    if (real_) return real_->advance(dt);
    if (paused_) return;
    now_ += dt;
    std::erase_if(waiting_, [&](const Waiting& w) { return over(w); });
}

}  // namespace pb
