// Tweens: a property of an object moved from its current value to a target over a duration,
// with a start delay, an easing and optional ping-pong loops. A tween ends with its target
// object. Build one with a helper below and hand it to Tweens::start:
//
//   startTween(world(), anchoredY(*button, 500, 1).ease(Ease::InOutQuart).after(0.5f));
//
// Ping-pong counts round trips (there and back); a finished ping-pong rests at the start value.
// A tween with no duration and no delay sets its value at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Easing.h"

namespace pb {

class Object;
class World;

struct Tween {
    static constexpr int kForever = -1;

    Ref<Object> target;
    std::function<Vec3()> get;  // read when the tween starts (after its delay)
    std::function<void(Vec3)> set;
    Vec3 to;
    float duration = 0;
    float delay = 0;
    Ease easing = Ease::Linear;
    int pingPongs = 0;
    std::function<void()> onComplete;

    Tween& after(float seconds) { delay = seconds; return *this; }
    Tween& ease(Ease e) { easing = e; return *this; }
    Tween& pingPong(int roundTrips = kForever) { pingPongs = roundTrips; return *this; }
    Tween& then(std::function<void()> fn) { onComplete = std::move(fn); return *this; }
};

// Property helpers. Single-axis helpers leave the other axes free for other tweens.
Tween anchoredPosition(Object& o, Vec2 to, float seconds);
Tween anchoredY(Object& o, float to, float seconds);
Tween worldY(Object& o, float to, float seconds);
Tween localScale(Object& o, Vec3 to, float seconds);
// Any value of up to three channels; `get` and `set` may capture `target`'s components,
// since they are never called once the target is gone.
Tween tweenValue(Object& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                     float seconds);

using TweenId = uint64_t;

class Tweens {
public:
    explicit Tweens(World& world);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    TweenId start(Tween plan);
    void cancel(TweenId id);
    void cancelAll(const Object& target);
    bool isTweening(const Object& target) const;
    void step(float dt);
    size_t running() const;

private:
    struct Active {
        TweenId id;
        Tween plan;
        double elapsed = 0;
        bool started = false;
        bool done = false;
        Vec3 from;
    };
    // Applies the value for the current elapsed time; true when the tween has ended.
    bool apply(Active& a);

    World& world_;
    std::vector<std::unique_ptr<Active>> active_;
    TweenId nextId_ = 1;
    bool stepping_ = false;
};

// Starts a tween on the world's Tweens (does nothing in a world without one).
TweenId startTween(World& world, Tween plan);

}  // namespace pb
