// A colouring picture of any variant as a template, spawned under a canvas beside a story
// controller: swatches "Swatch1" ... on the left (distinct colours, buttons wired to the win
// condition), diamond-shaped parts "Part1" ... on the right (white, polygon colliders), and the
// brush that follows the pointer, whose tip "BrushColour" carries the brush colour. Everything
// is tapped through the input path.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "story/FadeControl.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneJson.h"

namespace pb::test {

// Builds a colouring picture as JSON text from a short description of its variant, spawns it under
// a canvas and gives tests the helpers to tap it. The description names the win and tap components
// to attach, and its suffix is appended to the numbered field and handler names. A test calls open
// before the other helpers; from then on a tap on a swatch loads the brush colour and a tap on a
// part paints it. The win is read from the book that open looks up.
struct ColouringVariant {
    const char* win;
    const char* tap;
    int parts;
    const char* suffix;  // of the win condition's names
};

inline const ColouringVariant kThreeFour{"WinningConditionColorThreeFour", "GetBrushColorThreeFour", 3, "ThreeFour"};
inline const ColouringVariant kFourFive{"WinningConditionColorFourFive", "GetBrushColorFourFive", 6, ""};
inline const ColouringVariant kFiveSevenPlus{"WinningConditionColorFiveSevenPlus", "GetBrushColorFiveSevenPlus", 10, ""};

// For k from 1 to 10 red climbs and blue falls, both within 0 to 1: k = 1 gives (0.1, 0.5, 0.92),
// k = 10 gives (1, 0.5, 0.2). Two equal swatches would let a part painted from the wrong one still
// match.
inline Color swatchColour(int k) { return {0.1f * float(k), 0.5f, 1.0f - 0.08f * float(k), 1}; }

inline std::string colouringTemplate(const ColouringVariant& v) {
    using namespace fx;
    const std::string s = v.suffix;
    Json fields = {{"winPRompt" + s, nullptr}, {"brushColorObj" + s, refTo("brushColour")}};
    Obj root = quest("Colouring").id("colouring").anchors({0, 0}, {1, 1}).size({0, 0});
    for (int k = 1; k <= v.parts; ++k) {
        const Color c = swatchColour(k);
        // Five to a column, top down: k = 7 gives row 1, col 1, so Swatch7 lies at (-630, 230) and
        // Part7 at (0, 220).
        const int row = (k - 1) % 5, col = (k - 1) / 5;
        root.child(image(fmt::format("Swatch{}", k))
                       .id(fmt::format("swatch{}", k))
                       .at({-800 + 170 * float(col), 400 - 170 * float(row)})
                       .size({140, 140})
                       .set("Image", "color", Json::array({c.r, c.g, c.b, c.a}))
                       .with("Button", {{"onClick", Json::array({call("colouring", v.win,
                                                                      fmt::format("setBrushColor{}{}", k, s))})}}));
        // The image takes no raycasts, so taps reach the part through its collider. The diamond's
        // corners lie 80 from the centre, half the image's size, and so touch its edges.
        root.child(image(fmt::format("Part{}", k))
                       .id(fmt::format("part{}", k))
                       .at({-200 + 200 * float(col), 400 - 180 * float(row)})
                       .size({160, 160})
                       .set("Image", "raycastTarget", false)
                       .with("PolygonCollider2D",
                             {{"points", Json::array({Json::array({0, 80}), Json::array({80, 0}), Json::array({0, -80}),
                                                      Json::array({-80, 0})})}})
                       .with(v.tap, {{"brushColorObj", refTo("brushColour")}, {"referenceColor", refTo("colouring")}}));
        // Giving swatch and part the same number makes swatch k the right colour for part k. With
        // the ThreeFour suffix, k = 2 fills refColorObj2ThreeFour.
        fields[fmt::format("refColorObj{}{}", k, s)] = refTo(fmt::format("swatch{}", k));
        fields[fmt::format("picturePartColorObj{}{}", k, s)] = refTo(fmt::format("part{}", k));
    }
    // The part count stands in for the variant here: any other variant with six parts would get
    // the label too.
    if (v.parts == 6) {
        fields["winTxtDebug"] = refTo("debug");
        root.child(label("WinTxtDebug", "").id("debug").at({0, -500}).set("TextLabel", "raycastTarget", false));
    }
    // The brush and its tip both have raycastTarget off, because they sit under the pointer and
    // would take the taps meant for swatches and parts.
    root.child(image("Brush")
                   .id("brush")
                   .size({120, 120})
                   .set("Image", "raycastTarget", false)
                   .with("MoveBrushWithMouse", {{"movinBrush", refTo("brush")},
                                                {"offset", Json::array({0, 0, 0})},
                                                {"basisObj", refTo("colouring")}})
                   .child(image("BrushColour").id("brushColour").size({60, 60}).set("Image", "raycastTarget", false)));
    return objects({root.with(v.win, fields)});
}

struct ColouringTest : ::testing::Test {
    Harness h;
    std::shared_ptr<Template> quest;
    FadeControl* book = nullptr;

    void SetUp() override { resetGlobalState(); }

    // The order matters: the scene must be loaded before the book and the canvas can be looked up,
    // and the copy needs the canvas as its parent. Until this has run, book is null.
    void open(const ColouringVariant& v) {
        h.scene(fx::objects({fx::canvas(), fx::Obj("FlipPagesBook").with("FadeControl")}));
        book = h.get("FlipPagesBook").get<FadeControl>();
        quest = h.templ(colouringTemplate(v));
        h.world().instantiate(*quest->root, &h.get("Canvas"));
        h.frames(1);
    }

    Object& part(int k) { return h.get(fmt::format("Part{}", k)); }
    Color tint(std::string_view name) { return h.get(name).get<Image>()->color; }
    Color partTint(int k) { return part(k).get<Image>()->color; }

    void pickSwatch(int k) { h.tap(fmt::format("Swatch{}", k)); }
    void tapPart(int k) { h.tap(part(k)); }
    // Swatch k, then part j.
    void paint(int j, int k) {
        // The swatch comes first because the part takes whatever colour the brush holds: paint(2,
        // 1) puts swatch 1's colour on part 2.
        pickSwatch(k);
        tapPart(j);
    }
};

}  // namespace pb::test
