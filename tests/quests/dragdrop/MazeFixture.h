// A small maze as a template, spawned under a canvas beside a story controller: the cursor
// ("Cursor") at the left end of a straight corridor of correct blocks ("Path1" ... one cell
// apart to the right), a dead end of wrong blocks going down from the second cell ("Wrong1" ...),
// the hint beside the cursor, a retry button ("Retry") and the debug label ("Tries"). The
// cursor is moved through the input path only.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/dragdrop/WinningConditionMaze.h"
#include "story/FadeControl.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneJson.h"

namespace pb::test {

inline constexpr float kMazeCell = 120;
inline constexpr Vec2 kMazeStart{-500, 100};

struct MazeShape {
    int path = 5;
    int wrong = 2;
    int required = 5;
};

inline Vec2 pathCell(int k) { return kMazeStart + Vec2{kMazeCell * float(k), 0}; }
inline Vec2 wrongCell(int k) { return pathCell(2) - Vec2{0, kMazeCell * float(k)}; }

inline std::string mazeTemplate(const MazeShape& m) {
    using namespace fx;
    const auto block = [](std::string name, Vec2 at, const char* tag, const char* mechanic, Json fields) {
        return image(name)
            .tag(tag)
            .at(at)
            .size({84, 84})
            .with("WidgetGroup")
            .with("BoxCollider2D", {{"isTrigger", true}})
            .with(mechanic, std::move(fields));
    };
    Obj maze = quest("Maze").id("maze").anchors({0, 0}, {1, 1}).size({0, 0});
    for (int k = 1; k <= m.path; ++k)
        maze.child(block(fmt::format("Path{}", k), pathCell(k), WinningConditionMaze::kPathTag, "MazePathMechanic",
                         {{"WinningCarrier", refTo("maze")}}));
    for (int k = 1; k <= m.wrong; ++k)
        maze.child(block(fmt::format("Wrong{}", k), wrongCell(k), WinningConditionMaze::kWrongTag,
                         "MazePathMechanicWrong", nullptr));
    maze.child(widget("Cursor")
                   .id("cursor")
                   .tag(WinningConditionMaze::kCursorTag)
                   .at(kMazeStart)
                   .size({100, 100})
                   .with("WidgetGroup")
                   .with("Image")
                   .with("BoxCollider2D", {{"size", {50, 50}}})
                   .with("DragNDropMaze", {{"crusorIndicatorImage", refTo("hint")}}));
    maze.child(widget("HintSpot").at(kMazeStart + Vec2{60, -140}).child(image("Hint").id("hint").at({0, 40})));
    maze.child(button("Retry", {700, -400}, {call("maze", "WinningConditionMaze", "RetryMaze")}));
    maze.child(label("Tries", "").id("tries").at({0, -2000}));
    maze.with("WinningConditionMaze", {{"winPRompt", nullptr},
                                       {"recquiredBlocks", m.required},
                                       {"crusorObj", refTo("cursor")},
                                       {"crusorOriginPoint", {kMazeStart.x, kMazeStart.y, 0}},
                                       {"debugNoTryes", refTo("tries")}});
    return objects({maze});
}

struct MazeTest : ::testing::Test {
    Harness h;
    FadeControl* book = nullptr;

    void SetUp() override { resetGlobalState(); }

    void open(const MazeShape& m = {}) {
        h.scene(fx::objects({fx::canvas(), fx::Obj("FlipPagesBook").with("FadeControl")}));
        book = h.get("FlipPagesBook").get<FadeControl>();
        h.world().instantiate(*h.templ(mazeTemplate(m))->root, &h.get("Canvas"));
        h.frames(1);
    }

    WinningConditionMaze& maze() { return *h.get("Maze").get<WinningConditionMaze>(); }
    Object& cursor() { return h.get("Cursor"); }
    float alpha(std::string_view name) { return h.get(name).get<WidgetGroup>()->alpha; }
    Vec2 screenAt(Vec2 anchored) {
        // The cells are anchored at the canvas centre, where the cursor starts.
        return h.screenPoint(cursor()) + (anchored - cursor().anchoredPosition()) * scale();
    }
    float scale() {
        const Vec2 a = h.screenPoint(h.get("Path1")), b = h.screenPoint(h.get("Path2"));
        return (b.x - a.x) / kMazeCell;
    }
    // The cursor by the finger from where it is, through the anchored points, let go at the last.
    void lead(const std::vector<Vec2>& through) {
        std::vector<Vec2> px{h.screenPoint(cursor())};
        for (Vec2 p : through) px.push_back(screenAt(p));
        h.dragPath(px, 6);
    }
    void leadAlongPath(int from, int to) {
        std::vector<Vec2> cells;
        for (int k = from; k <= to; ++k) cells.push_back(pathCell(k));
        lead(cells);
    }
};

}  // namespace pb::test
