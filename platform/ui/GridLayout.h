// GridLayout: arranges the active widget children of its object in a grid of equal cells,
// in child order, row by row from the start corner. Every child is sized to the cell and
// anchored at the container's centre. The block of cells is centred in the container; a
// last row that is not full starts at the start corner's side, like the rows above it.
//
// Columns: Flexible fits as many cells as the container's width allows; FixedColumnCount uses
// constraintCount; FixedRowCount derives them from constraintCount rows. There are never more
// columns than children, so two cards in a four-column grid form a centred block of two.
//
// The grid lays out again whenever its children or settings change (checked every frame and
// when refresh() is called); positions set on the children in between are kept until then.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EnumField.h"

namespace pb {

class Object;

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };

template <>
struct EnumNames<GridConstraint> {
    static const char* kind() { return "grid constraint"; }
    static std::span<const EnumName<GridConstraint>> list();
};
template <>
struct FieldTraits<GridConstraint> : EnumFieldTraits<GridConstraint> {};

template <>
struct EnumNames<GridCorner> {
    static const char* kind() { return "grid corner"; }
    static std::span<const EnumName<GridCorner>> list();
};
template <>
struct FieldTraits<GridCorner> : EnumFieldTraits<GridCorner> {};

class GridLayout : public Component {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    GridCorner startCorner = GridCorner::UpperLeft;

    struct Shape {
        int columns = 0;
        int rows = 0;
    };
    // The grid the current children fill.
    Shape shape() const;

    // Lays the children out now.
    void layout();
    // Lays out if anything changed since the last layout; true when it did.
    bool refresh();

    void onEnabled() override { layout(); }
    void onFrame() override { refresh(); }

private:
    struct State {
        std::vector<const Object*> cells;
        Vec2 containerSize, cellSize, spacing;
        GridConstraint constraint = GridConstraint::Flexible;
        int constraintCount = 0;
        GridCorner startCorner = GridCorner::UpperLeft;
        bool operator==(const State&) const = default;
    };
    std::vector<Object*> cells() const;
    State state() const;
    // Whether the state is still the one last laid out, checked in place (every frame, so
    // without building a new state).
    bool unchanged() const;
    Shape shapeFor(size_t count) const;

    State laidOut_;
    bool hasLaidOut_ = false;
};

}  // namespace pb
