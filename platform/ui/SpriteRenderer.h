// SpriteRenderer: a picture drawn in world space, centred on its object, `size` world units
// across before the object's scale, tinted by its colour (the content field "color").
// Switched on and off with the component's enabled flag.
//
// Colour properties by name stand in for a material: "_Color" is the tint itself; any other
// name is kept for the renderer (and for code that reads it back).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Picture.h"

namespace pb {

class SpriteRenderer : public Component {
public:
    static constexpr std::string_view kTint = "_Color";

    std::shared_ptr<Picture> picture;
    Color tint;  // content field "color"
    Vec2 size{1, 1};

    Color color() const { return tint; }
    void setColor(Color c) { tint = c; }
    // A named colour; opaque white for a name that was never set.
    Color color(std::string_view name) const;
    void setColor(std::string_view name, Color c);
    bool hasColor(std::string_view name) const;

private:
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace pb
