// Graphic: the base of everything drawn on a widget (images, text labels). Its colour tints
// what it draws; when it is a raycast target the pointer hits it inside its widget rect.
// A plain Graphic draws nothing: it serves as an invisible area that catches the pointer.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace pb {

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    // Whether a point in the object's local space hits this graphic.
    virtual bool hitTest(Vec2 localPoint) const;
    // The colour to draw with: `color` with the opacity of the enclosing widget groups.
    Color drawColor() const;
};

// Registers a kind of graphic, with the base's fields.
template <class T>
ClassBuilder<T> registerGraphic(std::string name) {
    return registerComponent<T>(std::move(name)).template base<Graphic>();
}

}  // namespace pb
