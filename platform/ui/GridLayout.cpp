/*
 * Places widget children in a centred block of equal cells and skips the work while nothing
 * relevant has changed. layout() gathers the cells, records them with the settings as a snapshot,
 * derives the shape and writes each child's rect. refresh() compares live values with that
 * snapshot, so cells(), state() and unchanged() must agree on which children and settings count.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"

namespace pb {

namespace {
const auto reg = registerComponent<GridLayout>("GridLayout")
                     .field("cellSize", &GridLayout::cellSize)
                     .field("spacing", &GridLayout::spacing)
                     .field("constraint", &GridLayout::constraint)
                     .field("constraintCount", &GridLayout::constraintCount)
                     .field("startCorner", &GridLayout::startCorner);

constexpr EnumName<GridConstraint> kConstraints[] = {
    {"Flexible", GridConstraint::Flexible},
    {"FixedColumnCount", GridConstraint::FixedColumnCount},
    {"FixedRowCount", GridConstraint::FixedRowCount},
};
constexpr EnumName<GridCorner> kCorners[] = {
    {"UpperLeft", GridCorner::UpperLeft},
    {"UpperRight", GridCorner::UpperRight},
    {"LowerLeft", GridCorner::LowerLeft},
    {"LowerRight", GridCorner::LowerRight},
    {"TopLeft", GridCorner::UpperLeft},
    {"TopRight", GridCorner::UpperRight},
    {"BottomLeft", GridCorner::LowerLeft},
    {"BottomRight", GridCorner::LowerRight},
};
}  // namespace

std::span<const EnumName<GridConstraint>> EnumNames<GridConstraint>::list() { return kConstraints; }
std::span<const EnumName<GridCorner>> EnumNames<GridCorner>::list() { return kCorners; }

std::vector<Object*> GridLayout::cells() const {
    std::vector<Object*> out;
    for (const auto& ch : object().children())
        if (ch->activeSelf() && !ch->destroyed() && ch->isWidget()) out.push_back(ch.get());
    return out;
}

GridLayout::State GridLayout::state() const {
    State s;
    for (Object* c : cells()) s.cells.push_back(c);
    s.containerSize = object().rectSize();
    s.cellSize = cellSize;
    s.spacing = spacing;
    s.constraint = constraint;
    s.constraintCount = constraintCount;
    s.startCorner = startCorner;
    return s;
}

GridLayout::Shape GridLayout::shapeFor(size_t count) const {
    // The clamps and divisions below need at least one child.
    if (count == 0) return {};
    const int n = static_cast<int>(count);
    int columns = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount: columns = constraintCount; break;
        case GridConstraint::FixedRowCount: {
            const int rows = std::max(constraintCount, 1);
            // Rounds up so that no child is left over: 7 children in 3 rows need (7 + 2) / 3 = 3
            // columns.
            columns = (n + rows - 1) / rows;
            break;
        }
        case GridConstraint::Flexible: {
            // k cells have k - 1 gaps, so adding one spacing to the width makes it k whole steps.
            // Width 320, cells of 100 and spacing 10 give 330 / 110 = 3. A step of zero or less
            // puts all children in one row.
            const float step = cellSize.x + spacing.x;
            // A little slack so that a container exactly k cells wide holds k cells.
            const float fit = step > 0 ? std::floor((object().rectSize().x + spacing.x + 0.001f) / step) : float(n);
            // Clamped while still a float, since a huge ratio might not fit an int.
            columns = static_cast<int>(std::clamp(fit, 1.0f, float(n)));
            break;
        }
    }
    // A fixed count may be below 1 or above the number of children.
    columns = std::clamp(columns, 1, n);
    return {columns, (n + columns - 1) / columns};
}

GridLayout::Shape GridLayout::shape() const { return shapeFor(cells().size()); }

void GridLayout::layout() {
    const std::vector<Object*> list = cells();
    // Recorded before the early return, so an empty grid is not laid out again every frame.
    laidOut_ = state();
    hasLaidOut_ = true;
    const Shape s = shapeFor(list.size());
    if (list.empty()) return;
    const Vec2 step = cellSize + spacing;
    const Vec2 block{s.columns * cellSize.x + (s.columns - 1) * spacing.x,
                     s.rows * cellSize.y + (s.rows - 1) * spacing.y};
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (size_t i = 0; i < list.size(); ++i) {
        int col = static_cast<int>(i) % s.columns;
        int row = static_cast<int>(i) / s.columns;
        // Mirroring the index keeps a short last row on the start side: from the right with 3
        // columns, child 3 lands in column 2.
        if (fromRight) col = s.columns - 1 - col;
        if (fromBottom) row = s.rows - 1 - row;
        // Cell centre relative to the container's centre (y up, row 0 at the top).
        const Vec2 centre{-block.x / 2 + col * step.x + cellSize.x / 2, block.y / 2 - row * step.y - cellSize.y / 2};
        WidgetRect& r = *list[i]->widget();
        r.anchorMin = r.anchorMax = {0.5f, 0.5f};
        r.sizeDelta = cellSize;
        // The position is that of the pivot, not the centre: a pivot of (0, 1) in a 100 x 100 cell
        // adds (-50, 50).
        r.anchoredPosition = centre + (r.pivot - Vec2{0.5f, 0.5f}) * cellSize;
    }
}

bool GridLayout::unchanged() const {
    const State& was = laidOut_;
    if (was.containerSize != object().rectSize() || was.cellSize != cellSize || was.spacing != spacing ||
        was.constraint != constraint || was.constraintCount != constraintCount || was.startCorner != startCorner)
        return false;
    size_t k = 0;
    for (const auto& ch : object().children()) {
        // This must be the same filter as in cells(), or the grid would be laid out every frame.
        if (!ch->activeSelf() || ch->destroyed() || !ch->isWidget()) continue;
        // Order matters, so swapped children count as a change. The stored pointers are compared
        // but not followed, as their objects may be gone.
        if (k >= was.cells.size() || was.cells[k] != ch.get()) return false;
        ++k;
    }
    // A shorter list means that children at the end have left.
    return k == was.cells.size();
}

bool GridLayout::refresh() {
    if (hasLaidOut_ && unchanged()) return false;
    layout();
    return true;
}

}  // namespace pb
