// Builders for the scene and template text that Harness::scene() and Harness::templ() read, so
// that a fixture says what it holds (a canvas, a button wired to a handler, a page template)
// and the JSON of each kind of object is written once.
//
//   using namespace pb::test::fx;
//   h.scene(objects({canvas({label("Clock", "Time").id("clock"),
//                            Obj("Timer").id("timer").with("TimerManager", {{"m_TimerText", refTo("clock")}}),
//                            button("Start", {-600, 0}, {call("timer", "TimerManager", "StartTimer")})})}));
//   auto first = h.templ(objects({page("Page1").set("WidgetGroup", "alpha", 1)}));
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace pb::test::fx {

using Json = nlohmann::ordered_json;

// {"ref": id}: a field that points at the object with that id in the same file.
Json refTo(std::string_view id);
// One entry of an onClick list: handler `handler` of component `component` on the object `target` (an id).
Json call(std::string_view target, std::string_view component, std::string_view handler);

// One object of a file, built member by member in the loader's own terms.
class Obj {
public:
    explicit Obj(std::string_view name);

    Obj& id(std::string_view id);
    Obj& tag(std::string_view tag);
    Obj& inactive();
    // Transform position (plain objects).
    Obj& position(Vec3 p);
    // Widget rect: an empty one (the defaults), or one member of it; each makes the object a widget.
    Obj& widget();
    Obj& at(Vec2 anchoredPosition);
    Obj& size(Vec2 sizeDelta);
    Obj& anchors(Vec2 min, Vec2 max);
    // A component of class `type`, after those already there; `fields` is a JSON object or null.
    Obj& with(std::string_view type, Json fields = nullptr);
    // Sets one field of the first component of class `type` (added before with with()).
    Obj& set(std::string_view type, std::string_view field, Json value);
    Obj& child(const Obj& c);
    Obj& children(const std::vector<Obj>& cs);

    const Json& json() const { return j_; }

private:
    Json& rect();
    Json j_;
};

// A whole scene or template file: {"objects": [...]}.
std::string objects(const std::vector<Obj>& roots);

// "Main Camera" at z = -10, the way stories place it.
Obj camera();
// "Canvas", 1920 x 1200.
Obj canvas(const std::vector<Obj>& children = {});
// A widget with the default rect.
Obj widget(std::string_view name);
Obj image(std::string_view name);
// A text label; without `text`, the label's own default.
Obj label(std::string_view name, std::optional<std::string_view> text = std::nullopt);
// A 150 x 150 tappable image at `at` whose click runs `onClick` in order.
Obj button(std::string_view name, Vec2 at, const std::vector<Json>& onClick);
// Roots of a story page ("SceneCanvas") and of a quest ("GameSceneCanvas"): widgets with a
// WidgetGroup, so the story controller can fade them.
Obj page(std::string_view name);
Obj quest(std::string_view name);

}  // namespace pb::test::fx
