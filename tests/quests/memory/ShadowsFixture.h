// The shadow quests as templates, spawned under a canvas beside a story controller.
//
// Shadow matching: `count` figures ("Figure1" ...) in a row above their shadows ("Shadow1" ...),
// the shadows in reverse order, so no figure stands above its own; seven examples ("Example1"
// ...), a help cursor ("Hand"), the sounds of the shipped content. Line-connecting: three
// figures on the left, their shadows on the right in another order, three lines.
// Everything is moved and tapped through the input path only.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/memory/DragNDropForConnectShadows.h"
#include "quests/memory/DropLockCombineShadow.h"
#include "quests/memory/WinningConditionShadowPrime.h"
#include "quests/memory/WinningConditionShadows.h"
#include "story/FadeControl.h"
#include "tests/support/GlobalState.h"
#include "tests/support/SceneJson.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {

inline std::string n(int k) { return std::to_string(k); }

// Columns are 240 apart and centred on 0, with k counted from 1: three columns stand at -240, 0
// and 240, two at -120 and 120.
inline float columnX(int k, int count) { return (float(k) - float(count + 1) / 2) * 240; }

// The number in the tag has to equal the one in the type name of the shadow's DropLock component,
// since the two are paired by it. The id is what lockFields refers to.
inline fx::Obj shadowFigure(int k, int count) {
    return fx::image("Figure" + n(k))
        .id("figure" + n(k))
        .tag("ShadowREF" + n(k))
        .at({columnX(k, count), 200})
        .size({160, 160})
        .with("WidgetGroup")
        .with("BoxCollider2D", {{"size", {80, 80}}})
        .with("DragNDropForConnectShadows");
}

// The column is mirrored: of three shadows, the first stands at 240 under figure 3 and the second
// at 0. The component type is put together from k, so a DropLock type has to exist for each number
// up to `count`.
inline fx::Obj shadowOf(int k, int count, fx::Json fields) {
    return fx::image("Shadow" + n(k))
        .at({columnX(count + 1 - k, count), -250})
        .size({160, 160})
        .set("Image", "color", {0.05, 0.05, 0.1, 0.85})
        .with("BoxCollider2D", {{"isTrigger", true}, {"size", {150, 150}}})
        .with("DropLock" + n(k) + "CombineShadow", std::move(fields));
}

// The ids "win" and "sounds" are given out by shadowsTemplate, so these fields only resolve inside
// that template. Tests copy them and erase single keys to build incomplete shadows.
inline fx::Json lockFields(int k) {
    return {{"winningCarrier", fx::refTo("win")},
            {"DropCursor", fx::refTo("figure" + n(k))},
            {"interactionAudio", fx::refTo("sounds")},
            {"cheerVO", "_audio\\cheer"},
            {"wrongSFX", "_audio\\wrong"}};
}

// `count` figures; `examples` of the seven listed; `lockFields` for each shadow.
inline std::string shadowsTemplate(int count, int required, int examples = 7, fx::Json (*fields)(int) = lockFields) {
    using namespace fx;
    Json exampleRefs = Json::array();
    std::vector<Obj> exampleObjs;
    // All seven example objects are created whatever `examples` says; only the first ones are
    // listed in the quest. The rest are in the scene but unknown to it, which lets a test see that
    // they are left alone.
    for (int e = 1; e <= 7; ++e) {
        exampleObjs.push_back(widget("Example" + n(e)).id("ex" + n(e)).at({0, 450}));
        if (e <= examples) exampleRefs.push_back(refTo("ex" + n(e)));
    }
    // Both rows get the same anchors and size, so a column's x means the same place in either of
    // them.
    Obj shadows = widget("ShadowRow").anchors({0, 0}, {1, 1}).size({0, 0});
    Obj figures = widget("FigureRow").anchors({0, 0}, {1, 1}).size({0, 0});
    for (int k = 1; k <= count; ++k) {
        shadows.child(shadowOf(k, count, fields(k)));
        figures.child(shadowFigure(k, count));
    }
    // The quest component sits on the root, and its id "win" is the one the shadows name as their
    // carrier.
    Obj root = quest("Shadows")
                   .id("win")
                   .anchors({0, 0}, {1, 1})
                   .size({0, 0})
                   .with("WinningConditionShadowPrime", {{"winPRompt", nullptr},
                                                         {"CursorHelp", refTo("hand")},
                                                         {"Examples", exampleRefs},
                                                         {"requiredAnswers", required}});
    root.child(Obj("ShadowSounds").id("sounds").with("AudioSource"));
    root.children(exampleObjs);
    root.children({shadows, figures, image("Hand").id("hand").at({-500, 0})});
    return objects({root});
}

inline std::string linesTemplate() {
    using namespace fx;
    Obj board = widget("Board").anchors({0, 0}, {1, 1}).size({0, 0});
    // Entry k - 1 belongs to number k. Shadow 1 is level with figure 2, shadow 2 with figure 3 and
    // shadow 3 with figure 1, so no line runs level.
    const float figureY[] = {300, 0, -300}, shadowY[] = {0, -300, 300};
    for (int k = 1; k <= 3; ++k) board.child(Obj("Line" + n(k)).id("line" + n(k)).with("LineWidget"));
    for (int k = 1; k <= 3; ++k) {
        // Figures and shadows are plain buttons whose presses call the quest by method name: a
        // figure calls ActivateLine with its number, a shadow ConnectLine. The target id "lines"
        // is that of the root built at the end.
        board.child(button("Figure" + n(k), {-500, figureY[k - 1]},
                           {call("lines", "WinningConditionShadows", "ActivateLine" + n(k))})
                        .id("figure" + n(k)));
        board.child(button("Shadow" + n(k), {500, shadowY[k - 1]},
                           {call("lines", "WinningConditionShadows", "ConnectLine" + n(k))})
                        .id("shadow" + n(k)));
    }
    Json fields = {{"debugLineReadyTxt", refTo("debug")}, {"promptText", refTo("prompt")}};
    for (int k = 1; k <= 3; ++k) {
        // Line, figure and shadow of the same number are tied together here, and this alone makes
        // a pair; the positions play no part.
        fields["lineRend" + n(k)] = refTo("line" + n(k));
        fields["beginPoint" + n(k)] = refTo("figure" + n(k));
        fields["endPoint" + n(k)] = refTo("shadow" + n(k));
    }
    return objects({quest("ShadowLines")
                        .id("lines")
                        .anchors({0, 0}, {1, 1})
                        .size({0, 0})
                        .with("WinningConditionShadows", fields)
                        .children({label("Prompt", "").id("prompt").at({0, 500}),
                                   label("LineReady", "").id("debug").at({0, -500}), board})});
}

// Shared by all shadow tests. A test calls open with one of the two templates first; until then
// `book` is null and there are no figures or shadows to find.
struct ShadowsTest : ::testing::Test {
    Harness h{contentOptions()};
    std::shared_ptr<Template> quest;
    FadeControl* book = nullptr;

    // The harness is a member and is therefore already built when this runs; the reset comes
    // before any scene is opened.
    void SetUp() override { resetGlobalState(); }

    // The canvas and the story controller have to be there before the quest is spawned, since the
    // quest goes under the canvas and the tests read the win from the controller. One frame is run
    // at the end, so the waits in the tests start a frame after the spawn.
    void open(const std::string& templ) {
        h.scene(fx::objects({fx::canvas(), fx::Obj("FlipPagesBook").with("FadeControl")}));
        book = h.get("FlipPagesBook").get<FadeControl>();
        quest = h.templ(templ);
        h.world().instantiate(*quest->root, &h.get("Canvas"));
        h.frames(1);
    }

    Object& figure(int k) { return h.get("Figure" + n(k)); }
    Object& shadow(int k) { return h.get("Shadow" + n(k)); }
    // Only valid after open(shadowsTemplate(...)), and lines() only after open(linesTemplate()),
    // as the component is dereferenced unchecked.
    WinningConditionShadowPrime& win() { return *h.get("Shadows").get<WinningConditionShadowPrime>(); }
    WinningConditionShadows& lines() { return *h.get("ShadowLines").get<WinningConditionShadows>(); }
    // Takes an object that find does not return as hidden. The hand and the examples exist from
    // the start, so this rests on find passing over objects that are switched off.
    bool shown(std::string_view name) { return h.world().find(name) != nullptr; }
    std::string lastClip() {
        const auto clips = h.playedClips();
        return clips.empty() ? "" : clips.back();
    }
    // The examples on show, by number.
    std::vector<int> examplesShown() {
        // Looks at all seven, listed in the quest or not, and gives their numbers in rising order
        // so that a test can compare the whole list.
        std::vector<int> out;
        for (int e = 1; e <= 7; ++e)
            if (shown("Example" + n(e))) out.push_back(e);
        return out;
    }
};

}  // namespace pb::test
