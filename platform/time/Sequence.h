// Timed sequences: a component method that returns Sequence and awaits Wait(seconds) or
// NextFrame() between its steps.
//
//   Sequence FadeControl::DisableButtons() {
//       fwd->setEnabled(false);
//       co_await Wait(1.5f);
//       fwd->setEnabled(true);
//   }
//
// A sequence runs at once up to its first wait, then resumes in the frame's sequence phase.
// It belongs to the component that started it and ends when that component's object is
// destroyed or when the component's sequences are stopped; several copies may run at once.
// Register it by name (ClassBuilder::sequence) to start it with Component::startSequence.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace pb {

class Component;
class Clock;
class World;
class Scheduler;

class Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        double wakeAt = 0;
        uint64_t wakeFrame = 0;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Sequence(Handle h) : h_(h) {}
    Handle h_;
};

// Resumes in the first later frame at which `seconds` have passed (0: the next frame).
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Runs the sequences of one world; one per world, found as a world service.
class Scheduler {
public:
    Scheduler(World& world, const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `s` up to its first wait; it belongs to `owner`.
    void start(Component& owner, Sequence s);
    // Ends every sequence of `owner` (also the one calling this, once it next suspends).
    void stopAll(const Component& owner);
    // Resumes every sequence whose wait is over.
    void step();
    size_t running() const;

    double now() const;
    uint64_t frame() const;

private:
    struct Entry {
        Ref<Component> owner;
        const Component* ownerRaw;
        Sequence::Handle handle;
        bool executing = false;
        bool cancelled = false;
    };
    void resume(Entry& e);
    // Marks the entry ended and frees its coroutine unless it is the one running now.
    void finish(Entry& e);
    void endOrphans();
    void sweep();

    World& world_;
    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;  // nested resumes (a sequence starting another)
    bool iterating_ = false;
    int listener_ = 0;
};

// Starts a sequence on its component (the registry's sequence starters use this).
void launchSequence(Component& owner, Sequence s);
// Ends every sequence of a component.
void stopSequences(Component& owner);

}  // namespace pb
