/*
 * Tests a press from the cheapest reason to refuse it to the costliest: the viewport, then the
 * target's chain of parents, then the engine's hit tests. The first refusal is returned as a
 * phrase, and for the parent checks inside() names the object responsible.
 */
#include "app/Tappable.h"

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WidgetGroup.h"

namespace pb {

namespace {

// The nearest enabled widget group, from the object upwards, that passes the test.
template <class F>
const Object* nearestGroup(const Object& o, F&& test) {
    // Disabled groups are skipped and the climb goes on, so a group further up can still be the
    // answer.
    for (const Object* p = &o; p; p = p->parent())
        for (const auto& c : p->components())
            if (auto* g = dynamic_cast<const WidgetGroup*>(c.get()); g && g->enabled() && test(*g)) return p;
    return nullptr;
}

std::string inside(const Object& target, const Object& holder, std::string_view what) {
    if (&holder == &target) return fmt::format("it is {}", what);
    return fmt::format("inside \"{}\", which is {}", holder.name(), what);
}

// The press reaches the object when the hit is the object, inside it, or beneath it.
bool reaches(const Object* hit, const Object& target) {
    return hit && (hit == &target || hit->isAncestorOf(target) || target.isAncestorOf(*hit));
}

}  // namespace

std::optional<std::string> whyNotTappable(Engine& engine, const Object& target, Vec2 at) {
    const Screen& screen = screenOf(engine.world());
    const Vec2 from = screen.offset, to = screen.offset + Vec2(float(screen.width), float(screen.height));
    // The lower edges belong to the view and the upper ones do not: with offset 0 and width 800, x
    // = 0 is inside and x = 800 is outside.
    if (at.x < from.x || at.y < from.y || at.x >= to.x || at.y >= to.y)
        return fmt::format("off screen (at {:.0f}, {:.0f}, outside the {} x {} view)", at.x, at.y, screen.width,
                           screen.height);

    for (const Object* p = &target; p; p = p->parent())
        if (!p->activeSelf()) return inside(target, *p, "hidden");
    if (effectiveAlpha(target) <= 0) {
        const Object* g = nearestGroup(target, [](const WidgetGroup& w) { return w.alpha <= 0; });
        // When no single group has opacity 0, the target itself is named.
        return inside(target, g ? *g : target, "fully transparent");
    }
    if (const Object* g = nearestGroup(target, [](const WidgetGroup& w) { return !w.blocksRaycasts; }))
        return inside(target, *g, "a group that lets the pointer through");

    // Both of the engine's paths get the press: widgets by the raycast, colliders by physics.
    const Object* widget = engine.events().raycast(at);
    // Physics is asked only when the raycast did not reach the target, so a collider can still
    // make it tappable under an unrelated widget.
    if (reaches(widget, target)) return std::nullopt;
    const Collider2D* collider = engine.physics().overlapPoint(engine.events().screenToWorld(at).xy());
    const Object* body = collider ? &collider->object() : nullptr;
    if (reaches(body, target)) return std::nullopt;
    // A widget is named ahead of a collider as the cover.
    if (const Object* cover = widget ? widget : body) return fmt::format("covered by \"{}\"", cover->name());
    return std::nullopt;
}

}  // namespace pb
