/*
 * Stands in for an audio device until the real one exists, holding requests in waiting_ and timing
 * them on its own clock. A device opened in the background passes from made_ to decoding_ in
 * takeMade and to real_ in handOver, after which calls are forwarded to it. advance drives these
 * steps, and finishOpening forces them. If the opener yields no device, the waiting list goes on
 * being timed in silence.
 */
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

LateAudioDevice::~LateAudioDevice() {
    // Destroying a thread that is still joinable would end the program.
    if (opening_.joinable()) opening_.join();
}

void LateAudioDevice::open() {
    if (real_ || !opener_ || opening_.joinable()) return;
    auto real = opener_();
    opener_ = nullptr;
    handOver(std::move(real));
}

void LateAudioDevice::openInBackground() {
    if (real_ || !opener_ || opening_.joinable()) return;
    // What waits now is decoded there too: the real device would decode it as it takes over.
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const Waiting& w : waiting_)
        if (w.clip) clips.push_back(w.clip);
    opening_ = std::thread([this, opener = std::move(opener_), clips = std::move(clips)] {
        log::Held held;
        made_ = opener();
        if (made_)
            for (const auto& clip : clips) made_->prepareNow(*clip);
        madeLog_ = held.take();
        // Set last: a thread that reads it as true also sees the finished made_ and madeLog_.
        opened_ = true;
    });
    opener_ = nullptr;
}

void LateAudioDevice::finishOpening() {
    takeMade();
    // Hands over without asking waitingPrepared, so a clip may still be decoding when it is
    // played.
    if (decoding_) handOver(std::move(decoding_));
}

void LateAudioDevice::takeMade() {
    if (!opening_.joinable()) return;
    opening_.join();
    opened_ = false;
    log::replay(madeLog_);
    madeLog_.clear();
    decoding_ = std::move(made_);
    auto toPrepare = std::move(toPrepare_);
    toPrepare_.clear();
    if (!decoding_) return;
    for (const auto& clip : toPrepare) decoding_->prepare(*clip);
    for (const Waiting& w : waiting_)
        if (w.clip) decoding_->prepare(*w.clip);
}

// Call only while decoding_ is set, since it is dereferenced for the clips still wanted.
bool LateAudioDevice::waitingPrepared() const {
    return std::all_of(waiting_.begin(), waiting_.end(),
                       [&](const Waiting& w) { return !w.clip || over(w) || decoding_->prepared(*w.clip); });
}

void LateAudioDevice::handOver(std::unique_ptr<AudioDevice> real) {
    real_ = std::move(real);
    auto toPrepare = std::move(toPrepare_);
    toPrepare_.clear();
    if (!real_) return;
    for (const auto& clip : toPrepare) real_->prepare(*clip);
    // Paused before anything is played, so the sounds started below hold at their start.
    if (paused_) real_->pause(true);
    auto waiting = std::move(waiting_);
    waiting_.clear();
    // At time 4.5, a start of 5 leaves a delay of 0.5, while a start of 3 gives 0 and the clip
    // plays from its beginning.
    for (auto& w : waiting)
        if (!over(w)) real_->play(*w.source, w.clip, std::max(0.0, w.start - now_));
}

void LateAudioDevice::play(AudioSource& source, std::shared_ptr<AudioClip> clip, double delay) {
    if (real_) return real_->play(source, std::move(clip), delay);
    if (decoding_ && clip) decoding_->prepare(*clip);
    stop(source);
    waiting_.push_back({Ref<AudioSource>(&source), std::move(clip), now_ + std::max(0.0, delay)});
}

void LateAudioDevice::prepare(const AudioClip& clip) {
    if (real_) return real_->prepare(clip);
    if (decoding_) return decoding_->prepare(clip);
    // With no opener left and no thread to join, no device will come, so the clip is not kept.
    if (opener_ || opening_.joinable()) toPrepare_.push_back(std::make_shared<AudioClip>(clip));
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
    // takeMade joins the thread, so it is called only once opened_ is set, to keep the frame from
    // waiting for the opening.
    if (opened_) takeMade();
    if (decoding_ && waitingPrepared()) handOver(std::move(decoding_));
    if (real_) return real_->advance(dt);
    if (paused_) return;
    now_ += dt;
    std::erase_if(waiting_, [&](const Waiting& w) { return over(w); });
}

}  // namespace pb
