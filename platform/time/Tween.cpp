/*
 * Moves object properties over time, one frame at a time. A helper packs a getter, a setter and a
 * goal into a plan; start() takes it over, and step() ages it, reads the start value once the
 * delay has passed and lets apply() write the interpolated value. While step() runs, ended and
 * cancelled entries are only flagged; they are erased after its loop, so callbacks may start or
 * cancel tweens from inside it.
 */
#include "platform/time/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace pb {

namespace {
// Sums of frame times carry float noise; within this much, a delay or duration is over.
constexpr double kSlack = 1e-6;
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
}  // namespace

Tween tweenValue(Object& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                     float seconds) {
    Tween s;
    s.target = Ref<Object>(&target);
    s.get = std::move(get);
    s.set = std::move(set);
    s.to = to;
    s.duration = seconds;
    return s;
}

Tween anchoredPosition(Object& o, Vec2 to, float seconds) {
    return tweenValue(
        o, [&o] { return Vec3(o.anchoredPosition()); }, [&o](Vec3 v) { o.setAnchoredPosition(v.xy()); }, Vec3(to),
        seconds);
}

Tween anchoredY(Object& o, float to, float seconds) {
    // The setter rereads x at every write, so a tween moving x at the same time is not
    // overwritten.
    return tweenValue(
        o, [&o] { return Vec3(0, o.anchoredPosition().y); },
        [&o](Vec3 v) { o.setAnchoredPosition({o.anchoredPosition().x, v.y}); }, Vec3(0, to), seconds);
}

Tween worldY(Object& o, float to, float seconds) {
    return tweenValue(
        o, [&o] { return Vec3(0, o.position().y); },
        [&o](Vec3 v) {
            Vec3 p = o.position();
            p.y = v.y;
            o.setPosition(p);
        },
        Vec3(0, to), seconds);
}

Tween localScale(Object& o, Vec3 to, float seconds) {
    return tweenValue(
        o, [&o] { return o.localScale(); }, [&o](Vec3 v) { o.setLocalScale(v); }, to, seconds);
}

Tweens::Tweens(World& world) : world_(world) { world_.provide<Tweens>(this); }

Tweens::~Tweens() {
    // Withdraws the service only if this instance is still the registered one, so a successor
    // stays in place.
    if (world_.service<Tweens>() == this) world_.provide<Tweens>(nullptr);
}

TweenId Tweens::start(Tween plan) {
    // Ids start at 1, which leaves 0 to mean that nothing was started.
    if (!plan.target || !plan.get || !plan.set) return 0;
    auto a = std::make_unique<Active>();
    a->id = nextId_++;
    a->plan = std::move(plan);
    const TweenId id = a->id;
    // With nothing to wait for, the value is written and onComplete runs before start() returns.
    // The entry never joins active_, so cancel() finds nothing under this id.
    if (a->plan.duration <= 0 && a->plan.delay <= 0) {
        a->started = true;
        a->from = a->plan.get();
        a->plan.set(a->plan.pingPongs == 0 ? a->plan.to : a->from);
        if (a->plan.onComplete) a->plan.onComplete();
        return id;
    }
    active_.push_back(std::move(a));
    return id;
}

bool Tweens::apply(Active& a) {
    const Tween& s = a.plan;
    // step() lets a tween begin up to kSlack before its delay is over, so the difference can be
    // slightly negative.
    const double t = std::max(0.0, a.elapsed - s.delay);
    if (s.duration <= 0) {
        s.set(s.pingPongs == 0 ? s.to : a.from);
        return true;
    }
    if (s.pingPongs == 0) {
        const double u = t >= s.duration - kSlack ? 1.0 : t / s.duration;
        s.set(lerp(a.from, s.to, ease(s.easing, static_cast<float>(u))));
        return u >= 1.0;
    }
    // A round trip lasts two durations: 2 trips of 0.5 s legs end at t = 2. A negative count skips
    // this test and keeps looping.
    if (s.pingPongs > 0 && t >= 2.0 * s.pingPongs * s.duration - kSlack) {
        s.set(a.from);
        return true;
    }
    // Snap to the nearest turning point when within the slack, so legs end exactly.
    double phase = t / s.duration;
    if (std::abs(phase - std::round(phase)) < kSlack) phase = std::round(phase);
    // Even legs run towards the goal, odd ones back. With a duration of 0.5, t = 0.8 gives phase
    // 1.6, leg 1, frac 0.6 and u = 0.4.
    const auto leg = static_cast<int64_t>(std::floor(phase));
    const double frac = phase - static_cast<double>(leg);
    const double u = leg % 2 == 0 ? frac : 1.0 - frac;
    s.set(lerp(a.from, s.to, ease(s.easing, static_cast<float>(u))));
    return false;
}

void Tweens::step(float dt) {
    stepping_ = true;
    // The count is fixed first, so tweens started by a callback wait for the next step. Entries
    // sit behind unique_ptr, so the reference below survives when active_ grows.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Active& a = *active_[i];
        if (a.done) continue;
        // Checked before the getter or setter is called, since both may refer to the target.
        if (!a.plan.target) {
            a.done = true;
            continue;
        }
        a.elapsed += dt;
        if (a.elapsed < a.plan.delay - kSlack) continue;
        if (!a.started) {
            a.started = true;
            a.from = a.plan.get();
        }
        if (apply(a)) {
            a.done = true;
            // The target is tested again because the setter that just ran may have destroyed it.
            if (a.plan.onComplete && a.plan.target) a.plan.onComplete();
        }
    }
    stepping_ = false;
    std::erase_if(active_, [](const auto& a) { return a->done; });
}

void Tweens::cancel(TweenId id) {
    for (auto& a : active_)
        if (a->id == id) a->done = true;
    // Erasing during step() would shift entries under its index loop, so then the flag alone is
    // set.
    if (!stepping_) std::erase_if(active_, [](const auto& a) { return a->done; });
}

void Tweens::cancelAll(const Object& target) {
    for (auto& a : active_)
        if (a->plan.target.get() == &target) a->done = true;
    if (!stepping_) std::erase_if(active_, [](const auto& a) { return a->done; });
}

bool Tweens::isTweening(const Object& target) const {
    return std::any_of(active_.begin(), active_.end(),
                       [&](const auto& a) { return !a->done && a->plan.target.get() == &target; });
}

// Tweens still in their delay count; those whose target is gone do not, even before step() removes
// them.
size_t Tweens::running() const {
    return std::count_if(active_.begin(), active_.end(), [](const auto& a) { return !a->done && a->plan.target; });
}

TweenId startTween(World& world, Tween plan) {
    Tweens* t = world.service<Tweens>();
    return t ? t->start(std::move(plan)) : 0;
}

}  // namespace pb

