// The jigsaw solver on boards whose names and order tell nothing: the pieces lie in reverse
// order on both sides, and a piece's part of the picture is all that says where it goes, read
// against the faint picture or, without one, the grid of cells.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <ostream>
#include <string>

#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "story/FadeControl.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"
#include "tests/support/Solver.h"

namespace pb::test {
namespace {

// Writes a whole jigsaw quest as JSON text from a size, a win component and the choice of a faint
// picture, then lets the registered solver play it. The text is instantiated under a canvas next
// to the story controller, and after the solver returns the clock runs on until the controller
// must have been told of the win. Slots and pieces carry matching numbers for the game's own
// components, while the solver has to work from pictures and positions. A last case checks the
// reason given when there is nothing to solve.
struct Case {
    int cols;
    int rows;
    const char* win;
    bool ghost;
};

// GoogleTest finds this by argument type and prints a failing parameter as, say, "4x3 without"
// instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.cols << "x" << c.rows << (c.ghost ? " with" : " without"); }

constexpr Vec2 kCell{200, 150};

// Slot k is the cell of row (k-1)/cols from the top; piece k shows that part of the picture and
// starts where piece n+1-k would in reading order.
std::string board(const Case& c) {
    const int n = c.cols * c.rows;
    const Vec2 size{kCell.x * float(c.cols), kCell.y * float(c.rows)};
    const auto cellCentre = [&](int k) {
        const int col = (k - 1) % c.cols, row = (k - 1) / c.cols;
        // The origin is the board's centre and y points up, so rows are subtracted from the top
        // edge. On a 2 by 2 board of 400 by 300, slot 1 lies at (-100, 75) and slot 4 at (100,
        // -75).
        return Vec2{-size.x / 2 + kCell.x * (float(col) + 0.5f), size.y / 2 - kCell.y * (float(row) + 0.5f)};
    };
    std::string slots, pieces, fields;
    for (int k = 1; k <= n; ++k) {
        const int col = (k - 1) % c.cols, row = (k - 1) / c.cols;
        const Vec2 at = cellCentre(k);
        // Doubled braces are literal JSON braces to the formatter, single ones take a value. The
        // first placeholder is the separating comma, left out for the first slot.
        slots += fmt::format(R"({}{{"id": "slot{}", "name": "Slot{}",
            "rect": {{"anchoredPosition": [{}, {}], "sizeDelta": [{}, {}]}},
            "components": [{{"type": "Image", "fields": {{"picture": "demo\\pictures\\slot"}}}},
                           {{"type": "BoxCollider2D", "fields": {{"isTrigger": true, "size": [{}, {}]}}}},
                           {{"type": "PuzzleSlotDrop{}"}}]}})",
                             k == 1 ? "" : ",", k, k, at.x, at.y, kCell.x, kCell.y, kCell.x - 8, kCell.y - 8, k);
        // Counting from the end reverses the order; odd numbers go to the right side, even ones to
        // the left, and down is the place within that side.
        const int j = n - k, side = j % 2 ? 1 : -1, down = j / 2;
        // Each side fills two columns before starting a new row. On the 2 by 2 board piece 1 has j
        // = 3, so right side and down = 1: x is 200 + 130 + 200 = 530 and y is 150 - 75 = 75.
        const Vec2 home{float(side) * (size.x / 2 + 130 + kCell.x * float(down % 2)),
                        size.y / 2 - kCell.y * (float(down / 2) + 0.5f)};
        // The picture's v coordinate grows upwards while rows count downwards, hence the "1 -" in
        // the values. Piece 1 of a 2 by 2 board shows (0, 0.5) to (0.5, 1), the upper left
        // quarter.
        pieces += fmt::format(R"({}{{"name": "Piece{}", "tag": "PuzzlePiece{}",
            "rect": {{"anchoredPosition": [{}, {}], "sizeDelta": [{}, {}]}},
            "components": [{{"type": "WidgetGroup"}},
                           {{"type": "Image", "fields": {{"picture": "demo\\pictures\\meadow",
                             "uvMin": [{}, {}], "uvMax": [{}, {}]}}}},
                           {{"type": "BoxCollider2D"}}, {{"type": "DragNDropPuzzlePiece"}}]}})",
                              k == 1 ? "" : ",", k, k, home.x, home.y, kCell.x - 8, kCell.y - 8,
                              float(col) / float(c.cols), 1 - float(row + 1) / float(c.rows),
                              float(col + 1) / float(c.cols), 1 - float(row) / float(c.rows));
        // Starts with a comma because these references are appended after the winPRompt field.
        fields += fmt::format(R"(, "slot{}": {{"ref": "slot{}"}})", k, k);
    }
    // Converted to a string so that the text is compared and not two pointers.
    const bool cheers = std::string(c.win) == "WinningConditionPuzzle";
    if (cheers) fields += R"(, "winingTxt": {"ref": "cheer"})";
    // Brings its own trailing comma, as it is inserted ahead of the cells; without a faint picture
    // nothing may be left there.
    const std::string ghost =
        c.ghost ? fmt::format(R"({{"name": "Faint", "rect": {{"sizeDelta": [{}, {}]}}, "components": [{{"type": "Image",
                     "fields": {{"picture": "demo\\pictures\\meadow", "color": [1, 1, 1, 0.3]}}}}]}},)",
                              size.x, size.y)
                : "";
    return fmt::format(R"({{"objects": [{{"name": "Quest", "tag": "GameSceneCanvas",
        "rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        "components": [{{"type": "WidgetGroup"}}, {{"type": "{}", "fields": {{"winPRompt": null{}}}}}],
        "children": [{}
          {{"name": "Cells", "rect": {{"sizeDelta": [{}, {}]}}, "children": [{}]}},
          {{"name": "Layer", "rect": {{"sizeDelta": [{}, {}]}}, "children": [{}]}}{}]}}]}})",
                       c.win, fields, ghost, size.x, size.y, slots, size.x, size.y, pieces,
                       cheers ? R"(, {"id": "cheer", "name": "Cheer", "rect": {"anchoredPosition": [0, 500]},
                                      "components": [{"type": "TextLabel", "fields": {"text": ""}}]})"
                              : "");
}

struct JigsawSolverTest : ::testing::TestWithParam<Case> {
    Harness h;
    // Each test gets a new harness, but global state outlives it and has to be reset separately.
    void SetUp() override { resetGlobalState(); }

    Object& open(const std::string& quest) {
        // The canvas must exist before the quest is instantiated, since it becomes the quest's
        // parent.
        h.scene(R"({"objects": [
            {"name": "Canvas", "rect": {"sizeDelta": [1920, 1200]}, "components": [{"type": "Canvas"}]},
            {"name": "FlipPagesBook", "components": [{"type": "FadeControl"}]}]})");
        Object* root = h.world().instantiate(*h.templ(quest)->root, &h.get("Canvas"));
        h.frames(1);
        return *root;
    }
};

TEST_P(JigsawSolverTest, PutsEveryPieceWhereItsPartOfThePictureBelongs) {
    Object& root = open(board(GetParam()));
    const Solver* solve = findSolver("jigsaw");
    ASSERT_NE(solve, nullptr);
    const SolveResult r = (*solve)(h.engine(), root);
    EXPECT_TRUE(r.ok()) << *r.gaveUp;
    // Longer than the longest win delay of the three boards, which is 3 seconds.
    h.seconds(3.5f);
    EXPECT_TRUE(h.get("FlipPagesBook").get<FadeControl>()->isWinConditionSet);
}

// The 4 by 3 board has no faint picture, so there the solver must take the frame from the cells.
// The names come out as 2x2Faint, 4x3Cells and 4x4Faint.
INSTANTIATE_TEST_SUITE_P(Boards, JigsawSolverTest,
                         ::testing::Values(Case{2, 2, "WinningConditionPuzzleThreeFour", true},
                                           Case{4, 3, "WinningConditionPuzzle", false},
                                           Case{4, 4, "WinningConditionPuzzleSevenPlus", true}),
                         [](const auto& info) {
                             return fmt::format("{}x{}{}", info.param.cols, info.param.rows,
                                                info.param.ghost ? "Faint" : "Cells");
                         });

// Uses the parameterised fixture as a plain one, so GetParam() must not be called here.
TEST_F(JigsawSolverTest, GivesUpWithoutPiecesOrABoard) {
    // A single picture shown whole does not count as a cut piece, and the solver wants at least
    // two of those.
    Object& empty = open(R"({"objects": [{"name": "Quest", "rect": {"sizeDelta": [100, 100]},
        "components": [{"type": "Image", "fields": {"picture": "demo\\pictures\\meadow"}}]}]})");
    const SolveResult r = (*findSolver("jigsaw"))(h.engine(), empty);
    // Has to stop the test on failure, because the next line dereferences the reason.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(*r.gaveUp, "no pieces of a picture in sight");
}

}  // namespace
}  // namespace pb::test
