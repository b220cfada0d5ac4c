#include "platform/input/EventSystem.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WidgetGroup.h"

namespace pb {

namespace {

template <class H>
bool implements(const Component& c) {
    return c.isActiveAndEnabled() && dynamic_cast<const H*>(&c) != nullptr;
}

// The nearest object, from `from` up through its ancestors, with an enabled component that
// implements one of the handlers.
template <class... H>
Object* nearestWith(Object* from) {
    for (Object* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if ((implements<H>(*c) || ...)) return o;
    return nullptr;
}

// Calls every enabled component of `target` that implements H. Receivers are gathered first
// and checked again before each call, since an earlier one may destroy or switch off the rest.
template <class H, class F>
void deliver(Object* target, F&& call) {
    if (!target || target->destroyed()) return;
    // Held on the stack for the usual few, so that a drag move allocates nothing.
    constexpr size_t kInline = 8;
    std::array<Ref<Component>, kInline> first;
    std::vector<Ref<Component>> more;
    size_t count = 0;
    for (const auto& c : target->components()) {
        if (!implements<H>(*c)) continue;
        if (count < kInline)
            first[count++] = Ref<Component>(c.get());
        else
            more.emplace_back(c.get());
    }
    auto callIfLive = [&](const Ref<Component>& r) {
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
    };
    for (size_t i = 0; i < count; ++i) callIfLive(first[i]);
    for (const auto& r : more) callIfLive(r);
}

// Where a world point lies in an object's local plane, seen along the camera's axis. Nothing
// for a widget seen edge-on or scaled to nothing.
std::optional<Vec2> localPoint(const Object& o, Vec3 worldPos) {
    const Mat4 m = o.worldMatrix();
    const Vec2 ax{m.m[0], m.m[1]}, ay{m.m[4], m.m[5]}, t{m.m[12], m.m[13]};
    const float det = ax.x * ay.y - ax.y * ay.x;
    // Relative to the axes' full lengths: the canvas's small scale is not flatness, a card
    // turned edge-on is.
    const float size = Vec3{m.m[0], m.m[1], m.m[2]}.length() * Vec3{m.m[4], m.m[5], m.m[6]}.length();
    if (!std::isfinite(det) || std::abs(det) <= 1e-5f * size) return std::nullopt;
    const Vec2 d = worldPos.xy() - t;
    return Vec2{(d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det};
}

bool isTarget(const Component& c) {
    auto* g = dynamic_cast<const Graphic*>(&c);
    return g && g->raycastTarget && g->isActiveAndEnabled();
}

bool hits(const Object& o, Vec3 worldPos) {
    bool any = false;
    for (const auto& c : o.components()) any = any || isTarget(*c);
    if (!any || raycastBlocked(o)) return false;
    const auto local = localPoint(o, worldPos);
    if (!local) return false;
    for (const auto& c : o.components())
        if (isTarget(*c) && static_cast<const Graphic&>(*c).hitTest(*local)) return true;
    return false;
}

InputField* usableField(Object* o) {
    if (!o) return nullptr;
    for (auto* f : o->getAll<InputField>())
        if (f->canEdit()) return f;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) { world_.provide<EventSystem>(this); }

EventSystem::~EventSystem() {
    if (world_.service<EventSystem>() == this) world_.provide<EventSystem>(nullptr);
}

Vec3 EventSystem::screenToWorld(Vec2 screenPx) {
    if (Camera* cam = Camera::main(world_)) return cam->screenToWorld(screenPx);
    return Camera::screenToWorld(screenPx, Camera::defaultView(), screenOf(world_));
}

Object* EventSystem::raycast(Vec2 screenPx) {
    const Vec3 w = screenToWorld(screenPx);
    const auto& order = world_.sceneOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Object* o = *it;
        if (!o->destroyed() && o->activeInHierarchy() && hits(*o, w)) return o;
    }
    return nullptr;
}

void EventSystem::moveTo(Vec2 p) {
    delta_ = hasPosition_ ? p - position_ : Vec2{};
    position_ = p;
    hasPosition_ = true;
}

PointerEvent EventSystem::event(Object* hit) const {
    PointerEvent e;
    e.position = position_;
    e.delta = delta_;
    e.pressPosition = pressPosition_;
    e.pressTarget = pressHit_;
    if (dragging_) e.dragged = drag_;
    e.hit = hit;
    return e;
}

void EventSystem::pointerDown(Vec2 p) {
    // A press without a release in between: the release was lost, so finish that press here.
    if (held_) pointerUp(p);
    moveTo(p);
    held_ = true;
    dragging_ = false;
    pressedThisFrame_ = true;
    pressPosition_ = p;

    Object* hit = raycast(p);
    pressHit_ = hit;
    clickTarget_ = nearestWith<PointerClickHandler>(hit);
    drag_ = nearestWith<BeginDragHandler, DragHandler, EndDragHandler>(hit);
    PointerEvent e = event(hit);
    deliver<PointerDownHandler>(nearestWith<PointerDownHandler>(hit), [&](auto& h) { h.onPointerDown(e); });
}

void EventSystem::pointerMove(Vec2 p) {
    moveTo(p);
    if (!held_) return;
    Object* dragged = drag_.get();
    if (!dragged) return;
    if (!dragging_) {
        if ((p - pressPosition_).length() <= dragThreshold) return;
        dragging_ = true;
        PointerEvent e = event(raycast(p));
        deliver<BeginDragHandler>(dragged, [&](auto& h) { h.onBeginDrag(e); });
    }
    if (Object* d = drag_.get()) {
        PointerEvent e = event(raycast(p));
        deliver<DragHandler>(d, [&](auto& h) { h.onDrag(e); });
    }
}

void EventSystem::pointerUp(Vec2 p) {
    moveTo(p);
    if (!held_) return;
    held_ = false;
    releasedThisFrame_ = true;

    Object* hit = raycast(p);
    PointerEvent e = event(hit);
    if (Object* pressed = pressHit_.get())
        deliver<PointerUpHandler>(nearestWith<PointerUpHandler>(pressed), [&](auto& h) { h.onPointerUp(e); });

    Object* clicked = nullptr;
    Object* clickHere = nearestWith<PointerClickHandler>(hit);
    const bool draggedOther = dragging_ && drag_.owner() != clickTarget_.owner();
    if (clickHere && clickHere == clickTarget_.get() && !draggedOther) {
        clicked = clickHere;
        deliver<PointerClickHandler>(clicked, [&](auto& h) { h.onPointerClick(e); });
    }
    focus(clicked && !clicked->destroyed() ? usableField(clicked) : nullptr);

    if (dragging_ && drag_) {
        // Looked up again, as release handlers may have changed the scene. A dragged item lets
        // the pointer through, so this is normally the slot beneath it.
        Object* dropHit = raycast(p);
        PointerEvent drop = event(dropHit);
        deliver<DropHandler>(nearestWith<DropHandler>(dropHit), [&](auto& h) { h.onDrop(drop); });
        PointerEvent end = event(dropHit);
        deliver<EndDragHandler>(drag_.get(), [&](auto& h) { h.onEndDrag(end); });
    }
    dragging_ = false;
    pressHit_ = nullptr;
    clickTarget_ = nullptr;
    drag_ = nullptr;
}

void EventSystem::focus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    if (old) old->setFocused(false);
    focused_ = field;
    if (field) field->setFocused(true);
}

void EventSystem::typeText(std::string_view utf8) {
    InputField* f = focused_.get();
    if (!f || !f->canEdit()) return;
    f->insert(utf8);
}

void EventSystem::backspace() {
    InputField* f = focused_.get();
    if (!f || !f->canEdit()) return;
    f->backspace();
}

void EventSystem::endFrame() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    if (InputField* f = focused_.get(); f && !f->isActiveAndEnabled()) focus(nullptr);
}

}  // namespace pb
