// Dragging a jigsaw piece over a board of sixteen slots: the cost of one frame while the finger
// moves (the move event, the trigger phase with its enters and leaves, the per-frame checks of
// the win condition), and how many allocations one drag move makes, counted with a replaced
// global operator new. The piece goes back and forth across all four rows of the board.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "bench/CountingNew.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Camera.h"

namespace pb {
namespace {

// The sixteen-piece board as the shipped template lays it out: 4 x 4 slots of 220 x 165 with
// their trigger areas, the pieces in two columns on each side.
std::string board() {
    std::string slots, pieces, fields;
    for (int k = 1; k <= 16; ++k) {
        const int col = (k - 1) % 4, row = (k - 1) / 4;
        const float x = -330 + 220.0f * float(col), y = 247.5f - 165.0f * float(row);
        slots += fmt::format(R"({}{{"id": "slot{}", "name": "Slot{}",
            "rect": {{"anchoredPosition": [{}, {}], "sizeDelta": [220, 165]}},
            "components": [{{"type": "Image"}},
                           {{"type": "BoxCollider2D", "fields": {{"isTrigger": true, "size": [212, 157]}}}},
                           {{"type": "PuzzleSlotDrop{}"}}]}})",
                             k > 1 ? "," : "", k, k, x, y, k);
        const int i = k - 1, side = i % 2 ? 1 : -1, j = i / 2;
        pieces += fmt::format(R"({}{{"name": "Piece{}", "tag": "PuzzlePiece{}",
            "rect": {{"anchoredPosition": [{}, {}], "sizeDelta": [212, 157]}},
            "components": [{{"type": "WidgetGroup"}}, {{"type": "Image"}}, {{"type": "BoxCollider2D"}},
                           {{"type": "DragNDropPuzzlePiece"}}]}})",
                              k > 1 ? "," : "", k, k, float(side) * (566.0f + 222.0f * float(j % 2)),
                              247.5f - 165.0f * float(j / 2));
        fields += fmt::format(R"(, "slot{}": {{"ref": "slot{}"}})", k, k);
    }
    return fmt::format(R"({{"objects": [
      {{"name": "Main Camera", "transform": {{"position": [0, 0, -10]}}, "components": [{{"type": "Camera"}}]}},
      {{"name": "Canvas", "rect": {{"sizeDelta": [1920, 1200]}}, "components": [{{"type": "Canvas"}}],
       "children": [
        {{"name": "Jigsaw", "tag": "GameSceneCanvas",
         "rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
         "components": [{{"type": "WidgetGroup"}},
                        {{"type": "WinningConditionPuzzleSevenPlus", "fields": {{"winPRompt": null{}}}}}],
         "children": [
           {{"name": "Backdrop", "rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            "components": [{{"type": "Image"}}]}},
           {{"name": "Board", "rect": {{"anchoredPosition": [0, -110], "sizeDelta": [880, 660]}},
            "children": [{}]}},
           {{"name": "Pieces", "rect": {{"anchoredPosition": [0, -110], "sizeDelta": [880, 660]}},
            "children": [{}]}}]}}]}},
      {{"name": "FlipPagesBook", "components": [{{"type": "FadeControl"}}]}}]}})",
                       fields, slots, pieces);
}

struct Board {
    Engine engine;
    Vec2 left, right;

    static EngineOptions options() {
        EngineOptions o;
        o.contentRoots = {std::filesystem::temp_directory_path()};
        o.settingsFile = std::filesystem::temp_directory_path() / "pb-bench-dragdrop.db";
        return o;
    }
    Board() : engine(options()) {
        log::setConsole(false);
        auto scene = engine.loader().parseScene(board(), "bench.json");
        engine.world().attachRoots(std::move(scene.value));
        engine.frame();
        Camera* cam = Camera::main(engine.world());
        const Vec2 piece = cam->worldToScreen({engine.world().find("Piece1")->worldRect().center(), 0});
        left = cam->worldToScreen({engine.world().find("Slot1")->worldRect().center(), 0});
        right = cam->worldToScreen({engine.world().find("Slot16")->worldRect().center(), 0});
        // Picked up beside the board and carried to slot 1; the drag has begun.
        engine.pointerDown(piece);
        engine.frame();
        engine.pointerMove(piece + (left - piece) * 0.5f);
        engine.frame();
        engine.pointerMove(left);
        engine.frame();
    }
    ~Board() { log::setConsole(true); }

    // The finger's place at step i of a zigzag from slot 1 to slot 16 and back, 60 steps a way.
    Vec2 at(int64_t i) const {
        const int64_t phase = i % 120;
        const float t = float(phase < 60 ? phase : 120 - phase) / 60.0f;
        const float zig = float((phase / 15) % 2);
        return {left.x + (right.x - left.x) * zig, left.y + (right.y - left.y) * t};
    }
};

void BM_DragFrame(benchmark::State& state) {
    Board b;
    int64_t i = 0;
    for (auto _ : state) {
        b.engine.pointerMove(b.at(++i));
        b.engine.frame();
    }
    state.counters["frames"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

// Allocations per drag move: in the move event itself (the piece follows the finger), in the
// trigger phase that follows (the physics step, run here on its own, with the slots' enters and
// leaves and their log lines), and in the rest of the frame.
void BM_DragMoveAllocations(benchmark::State& state) {
    Board b;
    int64_t i = 0;
    size_t inMove = 0, inTriggers = 0, inRest = 0;
    auto count = [] { return allocations.load(std::memory_order_relaxed); };
    for (auto _ : state) {
        const size_t start = count();
        b.engine.pointerMove(b.at(++i));
        const size_t moved = count();
        b.engine.physics().step();
        const size_t stepped = count();
        b.engine.frame();
        inMove += moved - start;
        inTriggers += stepped - moved;
        inRest += count() - stepped;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_move"] = static_cast<double>(inMove) / n;
    state.counters["allocs_triggers"] = static_cast<double>(inTriggers) / n;
    state.counters["allocs_rest_of_frame"] = static_cast<double>(inRest) / n;
}
BENCHMARK(BM_DragMoveAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pb
