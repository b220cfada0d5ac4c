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
    const Vec2 size{kCell.x * float(b.cols), kCell.y * float(b.rows)};
    // Slot centres relative to the anchor point.
    const Vec2 anchorAt{(b.slotAnchor.x - 0.5f) * size.x, (b.slotAnchor.y - 0.5f) * size.y};
    std::string slots, pieces, fields;
    for (int k = 1; k <= b.pieces(); ++k) {
        const int col = (k - 1) % b.cols, row = (k - 1) / b.cols;
        const Vec2 centre{-size.x / 2 + kCell.x * (float(col) + 0.5f), size.y / 2 - kCell.y * (float(row) + 0.5f)};
        slots += fmt::format(R"({}{{"id": "slot{}", "name": "Slot{}",
            "rect": {{"anchorMin": [{}, {}], "anchorMax": [{}, {}], "anchoredPosition": [{}, {}],
                     "sizeDelta": [{}, {}]}},
            "components": [{{"type": "Image"}}, {{"type": "BoxCollider2D", "fields": {{"isTrigger": true}}}},
                           {{"type": "PuzzleSlotDrop{}"}}]}})",
                             k == 1 ? "" : ",", k, k, b.slotAnchor.x, b.slotAnchor.y, b.slotAnchor.x, b.slotAnchor.y,
                             centre.x - anchorAt.x, centre.y - anchorAt.y, kTile.x, kTile.y, k);
        // Two columns on each side of the board, from the top down.
        const int i = k - 1, side = i % 2 ? 1 : -1, j = i / 2;
        const Vec2 at{float(side) * (size.x / 2 + 130 + kCell.x * float(j % 2)),
                      size.y / 2 - kCell.y * (float(j / 2) + 0.5f)};
        pieces += fmt::format(R"({}{{"name": "Piece{}", "tag": "PuzzlePiece{}",
            "rect": {{"anchoredPosition": [{}, {}], "sizeDelta": [{}, {}]}},
            "components": [{{"type": "WidgetGroup"}}, {{"type": "Image"}}, {{"type": "BoxCollider2D"}},
                           {{"type": "DragNDropPuzzlePiece"}}]}})",
                              k == 1 ? "" : ",", k, k, at.x, at.y, kTile.x, kTile.y);
        fields += fmt::format(R"(, "slot{}": {{"ref": "slot{}"}})", k, k);
    }
    const bool cheers = std::string(b.win) == "WinningConditionPuzzle";
    if (cheers) fields += R"(, "winingTxt": {"ref": "cheer"})";
    return fmt::format(R"({{"objects": [{{"name": "Jigsaw", "tag": "GameSceneCanvas",
        "rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        "components": [{{"type": "WidgetGroup"}}, {{"type": "{}", "fields": {{"winPRompt": null{}}}}}],
        "children": [
          {{"name": "Board", "rect": {{"sizeDelta": [{}, {}]}}, "children": [{}]}},
          {{"name": "Pieces", "rect": {{"sizeDelta": [{}, {}]}}, "children": [{}]}}{}
        ]}}]}})",
                       b.win, fields, size.x, size.y, slots, size.x, size.y, pieces,
                       cheers ? R"(, {"id": "cheer", "name": "Cheer", "rect": {"anchoredPosition": [0, 500]},
                                      "components": [{"type": "TextLabel", "fields": {"text": ""}}]})"
                              : "");
}

struct JigsawTest : ::testing::Test {
    Harness h;
    std::shared_ptr<Template> quest;
    FadeControl* book = nullptr;

    void SetUp() override { resetGlobalState(); }

    // The scene, and a first copy of the board spawned the way the story controller spawns it.
    void open(const Board& b) {
        h.scene(R"({"objects": [
            {"id": "canvas", "name": "Canvas", "rect": {"sizeDelta": [1920, 1200]}, "components": [{"type": "Canvas"}]},
            {"name": "FlipPagesBook", "components": [{"type": "FadeControl"}]}]})");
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
