/*
 * Builds fixture files as JSON values and turns them into text at the end. An Obj holds one
 * object's JSON; its setters write into it and return the same Obj, so calls chain. The free
 * functions preset common kinds of object on top of those setters, and objects() gathers the
 * finished roots under "objects" and dumps them as a string.
 */
#include "tests/support/SceneJson.h"

#include <stdexcept>

namespace pb::test::fx {

namespace {
Json pair(Vec2 v) { return Json::array({v.x, v.y}); }
}  // namespace

Json refTo(std::string_view id) { return {{"ref", id}}; }

Json call(std::string_view target, std::string_view component, std::string_view handler) {
    return {{"object", refTo(target)}, {"component", component}, {"handler", handler}};
}

Obj::Obj(std::string_view name) { j_["name"] = name; }

Obj& Obj::id(std::string_view id) {
    j_["id"] = id;
    return *this;
}

Obj& Obj::tag(std::string_view tag) {
    j_["tag"] = tag;
    return *this;
}

Obj& Obj::inactive() {
    j_["active"] = false;
    return *this;
}

Obj& Obj::position(Vec3 p) {
    j_["transform"]["position"] = Json::array({p.x, p.y, p.z});
    return *this;
}

Json& Obj::rect() {
    Json& r = j_["rect"];
    // Indexing a missing member creates it as null; making it an object lets widget() alone
    // produce an empty rect.
    if (r.is_null()) r = Json::object();
    return r;
}

Obj& Obj::widget() {
    rect();
    return *this;
}

Obj& Obj::at(Vec2 anchoredPosition) {
    rect()["anchoredPosition"] = pair(anchoredPosition);
    return *this;
}

Obj& Obj::size(Vec2 sizeDelta) {
    rect()["sizeDelta"] = pair(sizeDelta);
    return *this;
}

Obj& Obj::anchors(Vec2 min, Vec2 max) {
    rect()["anchorMin"] = pair(min);
    rect()["anchorMax"] = pair(max);
    return *this;
}

Obj& Obj::with(std::string_view type, Json fields) {
    Json c = {{"type", type}};
    // Null fields leave the member out altogether.
    if (!fields.is_null()) c["fields"] = std::move(fields);
    j_["components"].push_back(std::move(c));
    return *this;
}

Obj& Obj::set(std::string_view type, std::string_view field, Json value) {
    // Only the first component of that type is changed. When with() gave it no fields, the
    // indexing below creates them, which is how page("Page1").set("WidgetGroup", "alpha", 1)
    // works.
    for (Json& c : j_["components"])
        if (c["type"] == type) {
            c["fields"][std::string(field)] = std::move(value);
            return *this;
        }
    throw std::logic_error("fixture object " + j_["name"].get<std::string>() + " has no " + std::string(type));
}

Obj& Obj::child(const Obj& c) {
    // The child is copied, so finish it before adding it; later changes to `c` do not reach the
    // parent.
    j_["children"].push_back(c.j_);
    return *this;
}

Obj& Obj::children(const std::vector<Obj>& cs) {
    for (const Obj& c : cs) child(c);
    return *this;
}

std::string objects(const std::vector<Obj>& roots) {
    Json file = {{"objects", Json::array()}};
    for (const Obj& r : roots) file["objects"].push_back(r.json());
    return file.dump();
}

Obj camera() { return Obj("Main Camera").position({0, 0, -10}).with("Camera"); }

Obj canvas(const std::vector<Obj>& children) {
    return Obj("Canvas").size({1920, 1200}).with("Canvas").children(children);
}

Obj widget(std::string_view name) { return Obj(name).widget(); }

Obj image(std::string_view name) { return widget(name).with("Image"); }

Obj label(std::string_view name, std::optional<std::string_view> text) {
    // The null Json makes with() write no fields, so the label keeps its default text, while an
    // empty string would be written as given.
    return widget(name).with("TextLabel", text ? Json{{"text", *text}} : Json());
}

Obj button(std::string_view name, Vec2 at, const std::vector<Json>& onClick) {
    return image(name).at(at).size({150, 150}).with("Button", {{"onClick", onClick}});
}

Obj page(std::string_view name) { return widget(name).tag("SceneCanvas").with("WidgetGroup"); }

Obj quest(std::string_view name) { return widget(name).tag("GameSceneCanvas").with("WidgetGroup"); }

}  // namespace pb::test::fx
