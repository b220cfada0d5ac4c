// A jigsaw board of any size as a template, spawned under a canvas beside a story controller:
// slots in a grid ("Slot1" ...), the pieces ("Piece1" ...) in columns on both sides of it, a
// cheer label ("Cheer") for the twelve-piece win. Pieces are moved through the input path only.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "platform/ui/TextLabel.h"
#include "quests/dragdrop/PuzzleSlotDrop.h"
#include "story/FadeControl.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneJson.h"

namespace pb::test {

struct Board {
    int cols = 2;
    int rows = 2;
    const char* win = "WinningConditionPuzzleThreeFour";
    // Anchors of the slots in the board; off the centre, a slot's local and anchored
    // positions differ.
    Vec2 slotAnchor{0.5f, 0.5f};
    int pieces() const { return cols * rows; }
};

inline constexpr Vec2 kCell{200, 150};
inline constexpr Vec2 kTile{190, 140};

inline std::string jigsawTemplate(const Board& b) {
    using namespace fx;
    const Vec2 size{kCell.x * float(b.cols), kCell.y * float(b.rows)};
    // Slot centres relative to the anchor point.
    const Vec2 anchorAt{(b.slotAnchor.x - 0.5f) * size.x, (b.slotAnchor.y - 0.5f) * size.y};
    Obj board = widget("Board").size(size), pieces = widget("Pieces").size(size);
    Json fields = {{"winPRompt", nullptr}};
    for (int k = 1; k <= b.pieces(); ++k) {
        const int col = (k - 1) % b.cols, row = (k - 1) / b.cols;
        const Vec2 centre{-size.x / 2 + kCell.x * (float(col) + 0.5f), size.y / 2 - kCell.y * (float(row) + 0.5f)};
        board.child(image(fmt::format("Slot{}", k))
                        .id(fmt::format("slot{}", k))
                        .anchors(b.slotAnchor, b.slotAnchor)
                        .at(centre - anchorAt)
                        .size(kTile)
                        .with("BoxCollider2D", {{"isTrigger", true}})
                        .with(fmt::format("PuzzleSlotDrop{}", k)));
        // Two columns on each side of the board, from the top down.
        const int i = k - 1, side = i % 2 ? 1 : -1, j = i / 2;
        const Vec2 at{float(side) * (size.x / 2 + 130 + kCell.x * float(j % 2)),
                      size.y / 2 - kCell.y * (float(j / 2) + 0.5f)};
        pieces.child(widget(fmt::format("Piece{}", k))
                         .tag(fmt::format("PuzzlePiece{}", k))
                         .at(at)
                         .size(kTile)
                         .with("WidgetGroup")
                         .with("Image")
                         .with("BoxCollider2D")
                         .with("DragNDropPuzzlePiece"));
        fields[fmt::format("slot{}", k)] = refTo(fmt::format("slot{}", k));
    }
    Obj jigsaw = quest("Jigsaw").anchors({0, 0}, {1, 1}).size({0, 0}).children({board, pieces});
    if (std::string(b.win) == "WinningConditionPuzzle") {
        fields["winingTxt"] = refTo("cheer");
        jigsaw.child(label("Cheer", "").id("cheer").at({0, 500}));
    }
    return objects({jigsaw.with(b.win, fields)});
}

struct JigsawTest : ::testing::Test {
    Harness h;
    std::shared_ptr<Template> quest;
    FadeControl* book = nullptr;

    void SetUp() override { resetGlobalState(); }

    // The scene, and a first copy of the board spawned the way the story controller spawns it.
    void open(const Board& b) {
        h.scene(fx::objects({fx::canvas(), fx::Obj("FlipPagesBook").with("FadeControl")}));
        book = h.get("FlipPagesBook").get<FadeControl>();
        quest = h.templ(jigsawTemplate(b));
        spawn();
    }
    void spawn() {
        h.world().instantiate(*quest->root, &h.get("Canvas"));
        h.frames(1);
    }
    void close() {
        h.world().destroy(&h.get("Jigsaw"));
        h.frames(1);
    }

    Object& piece(int k) { return h.get(fmt::format("Piece{}", k)); }
    Object& slotObject(int k) { return h.get(fmt::format("Slot{}", k)); }
    PuzzleSlot& slot(int k) { return *slotObject(k).get<PuzzleSlot>(); }
    bool placed(int k) { return slot(k).placedCorrectly; }

    // Piece k by the finger from its centre onto the centre of slot j, in small moves.
    void dragOnto(int k, int j) { h.drag(piece(k), slotObject(j)); }
    void dragTo(int k, Vec2 screenPx) { h.dragPath({h.screenPoint(piece(k)), screenPx}, 8); }
    void solveAll(int count) {
        for (int k = 1; k <= count; ++k) dragOnto(k, k);
    }
};

}  // namespace pb::test
