// Grid layout: cell positions for a few column rules, and layout again when things change.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/ui/GridLayout.h"

namespace pb {
namespace {

struct GridLayoutTest : ::testing::Test {
    World world;
    Object* box = nullptr;
    GridLayout* grid = nullptr;
    std::vector<Object*> kids;

    void SetUp() override {
        box = world.create("box");
        box->makeWidget().sizeDelta = {1000, 600};
        grid = box->add<GridLayout>();
        grid->cellSize = {100, 100};
        grid->spacing = {10, 20};
        for (int i = 0; i < 5; ++i) addKid();
    }
    Object* addKid() {
        Object* k = world.create("k" + std::to_string(kids.size()), box);
        // The odd size of 7 x 7 differs from the cell size, so the size checks pass only if the
        // layout resizes the children.
        k->makeWidget().sizeDelta = {7, 7};
        kids.push_back(k);
        return k;
    }
    // Runs one whole frame. Tests that use it don't call layout() themselves, so the grid has to
    // notice the changes on its own.
    void frame() {
        world.runFirstRuns();
        world.runFrame();
        world.endFrame();
    }
};

TEST_F(GridLayoutTest, PlacesCellsRowByRowInACentredBlock) {
    struct Case {
        const char* name;
        GridConstraint constraint;
        int count;
        float width;
        int columns, rows;
        std::vector<Vec2> expected;
    };
    // Cells repeat every 110 across (100 + 10) and every 120 down (100 + 20). Two columns
    // therefore sit at -55 and 55, and three rows at 120, 0 and -120. An incomplete last row keeps
    // to the starting side and is not centred.
    const Case cases[] = {
        {"two columns", GridConstraint::FixedColumnCount, 2, 1000, 2, 3,
         {{-55, 120}, {55, 120}, {-55, 0}, {55, 0}, {-55, -120}}},
        {"three columns", GridConstraint::FixedColumnCount, 3, 1000, 3, 2,
         {{-110, 60}, {0, 60}, {110, 60}, {-110, -60}, {0, -60}}},
        {"more columns than cards", GridConstraint::FixedColumnCount, 8, 1000, 5, 1,
         {{-220, 0}, {-110, 0}, {0, 0}, {110, 0}, {220, 0}}},
        {"flexible, three fit", GridConstraint::Flexible, 0, 330, 3, 2,
         {{-110, 60}, {0, 60}, {110, 60}, {-110, -60}, {0, -60}}},
        {"two rows", GridConstraint::FixedRowCount, 2, 1000, 3, 2,
         {{-110, 60}, {0, 60}, {110, 60}, {-110, -60}, {0, -60}}},
    };
    // The rows share one grid, so each sets the constraint, the count and the width. Eight columns
    // shrink to the five children, which keeps the block centred. At width 330 three cells need
    // 320 and four would need 430. Two rows for five children make three columns.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        box->widget()->sizeDelta.x = c.width;
        grid->layout();
        EXPECT_EQ(grid->shape().columns, c.columns);
        EXPECT_EQ(grid->shape().rows, c.rows);
        for (size_t i = 0; i < kids.size(); ++i) {
            EXPECT_NEAR(kids[i]->anchoredPosition().x, c.expected[i].x, 1e-4f) << "child " << i;
            EXPECT_NEAR(kids[i]->anchoredPosition().y, c.expected[i].y, 1e-4f) << "child " << i;
            EXPECT_EQ(kids[i]->rectSize(), (Vec2{100, 100}));
        }
    }
}

TEST_F(GridLayoutTest, StartCornerAndPivotAreHonoured) {
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->startCorner = GridCorner::LowerRight;
    // The cell's centre is (110, -60). A pivot at the lower left is half a cell away from it on
    // both axes, which gives (60, -110).
    kids[0]->widget()->pivot = {0, 0};
    grid->layout();
    // First cell at the lower right; a lower-left pivot sits at the cell's lower-left corner.
    EXPECT_EQ(kids[0]->anchoredPosition(), (Vec2{110 - 50, -60 - 50}));
    // The fourth child opens the second row, and rows grow upwards from a lower corner.
    EXPECT_EQ(kids[3]->anchoredPosition(), (Vec2{110, 60}));
    // Local position is the cell centre relative to the container's centre.
    EXPECT_EQ(kids[3]->localPosition(), (Vec3{110, 60, 0}));
}

TEST_F(GridLayoutTest, LaysOutAgainWhenChildrenOrSettingsChange) {
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 5;
    frame();
    EXPECT_FLOAT_EQ(kids[0]->anchoredPosition().x, -220);
    // Nothing changed since the frame, so there is no new layout to do.
    EXPECT_FALSE(grid->refresh());

    kids[1]->setActive(false);  // inactive children take no cell
    frame();
    // Four children are left in the row, so it starts at -1.5 * 110 = -165, and kids[2] moves up
    // to the second cell.
    EXPECT_FLOAT_EQ(kids[0]->anchoredPosition().x, -165);
    EXPECT_FLOAT_EQ(kids[2]->anchoredPosition().x, -55);

    world.destroy(kids[4]);
    // Drops the pointer to the destroyed child before addKid appends the new one, which is named
    // k4 again.
    kids.pop_back();
    Object* late = addKid();
    frame();
    EXPECT_FLOAT_EQ(late->anchoredPosition().x, 165);

    // k1 is still inactive, so four children fill two rows of two, and the late one ends up in the
    // lower row.
    grid->constraintCount = 2;
    frame();
    EXPECT_FLOAT_EQ(kids[0]->anchoredPosition().x, -55);
    EXPECT_FLOAT_EQ(late->anchoredPosition().y, -60);
}

}  // namespace
}  // namespace pb
