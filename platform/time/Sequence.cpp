/*
 * Runs coroutines in step with the frame clock. start() resumes a new one at once; each await
 * stores a wake time and frame in the promise, and step() resumes those that are due. Ending has
 * two stages: finish() frees the coroutine, and sweep() later erases its entry, once no resume or
 * step is still using the list.
 */
#include "platform/time/Sequence.h"

#include <algorithm>
#include <exception>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace pb {

namespace {
// Waits are compared with a little slack so that 45 steps of 1/30 s make 1.5 s exactly.
constexpr double kSlack = 1e-6;
}  // namespace

// Returning normally sends the coroutine to its final suspend point, so resume() sees it as done
// and frees it.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error("a timed sequence stopped: {}", e.what());
    } catch (...) {
        log::error("a timed sequence stopped on an unknown error");
    }
}

void Wait::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    // Waiting 1.5 s from time 10 wakes at 11.499999. The frame condition keeps a wait of 0 from
    // ending in the frame that began it.
    p.wakeAt = p.scheduler->now() + std::max(0.0f, seconds) - kSlack;
    p.wakeFrame = p.scheduler->frame() + 1;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wakeAt = 0;
    p.wakeFrame = p.scheduler->frame() + 1;
}

Scheduler::Scheduler(World& world, const Clock& clock) : world_(world), clock_(clock) {
    world_.provide<Scheduler>(this);
    listener_ = world_.addDestroyListener([this](Object&) { endOrphans(); });
}

Scheduler::~Scheduler() {
    // The listener captures this, so it must not outlive the scheduler.
    world_.removeDestroyListener(listener_);
    if (world_.service<Scheduler>() == this) world_.provide<Scheduler>(nullptr);
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

double Scheduler::now() const { return clock_.time(); }
uint64_t Scheduler::frame() const { return clock_.frame(); }

size_t Scheduler::running() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const auto& e) { return e->handle && !e->cancelled; });
}

void Scheduler::start(Component& owner, Sequence s) {
    auto entry = std::make_unique<Entry>();
    entry->owner = Ref<Component>(&owner);
    entry->ownerRaw = &owner;
    entry->handle = s.release();
    if (!entry->handle) return;
    entry->handle.promise().scheduler = this;
    // The reference stays valid when nested starts grow the vector, because entries are allocated
    // separately.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    resume(e);
}

void Scheduler::resume(Entry& e) {
    e.executing = true;
    ++depth_;
    e.handle.resume();
    --depth_;
    e.executing = false;
    // The coroutine may have stopped its own sequences or lost its owner while running; finish()
    // could only mark it then, so it is freed here.
    if (e.handle.done() || e.cancelled || !e.owner) finish(e);
    if (depth_ == 0 && !iterating_) sweep();
}

void Scheduler::finish(Entry& e) {
    e.cancelled = true;
    // A running coroutine cannot be destroyed from within; resume() calls again once it has
    // suspended.
    if (e.executing || !e.handle) return;
    e.handle.destroy();
    e.handle = nullptr;
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->ownerRaw == &owner && e->handle) finish(*e);
    if (depth_ == 0 && !iterating_) sweep();
}

void Scheduler::endOrphans() {
    for (auto& e : entries_)
        if (e->handle && !e->owner) finish(*e);
    if (depth_ == 0 && !iterating_) sweep();
}

void Scheduler::step() {
    // Holds back sweeps from nested calls, which would shift the indexes of this loop.
    iterating_ = true;
    const double t = now();
    const uint64_t f = frame();
    // Sequences started during this step wait for a later frame, so a fixed count suffices.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (!e.handle || e.cancelled || e.executing) continue;
        if (!e.owner) {
            finish(e);
            continue;
        }
        const auto& p = e.handle.promise();
        if (f >= p.wakeFrame && t >= p.wakeAt) resume(e);
    }
    iterating_ = false;
    sweep();
}

void Scheduler::sweep() {
    std::erase_if(entries_, [](const auto& e) { return !e->handle && !e->executing; });
}

void launchSequence(Component& owner, Sequence s) {
    World* w = owner.object().world();
    Scheduler* sched = w ? w->service<Scheduler>() : nullptr;
    if (!sched) return;  // the Sequence's destructor frees the unstarted coroutine
    sched->start(owner, std::move(s));
}

void stopSequences(Component& owner) {
    World* w = owner.object().world();
    if (Scheduler* sched = w ? w->service<Scheduler>() : nullptr) sched->stopAll(owner);
}

}  // namespace pb
