// The colouring scene ("ColoringGame") as shipped. No page of the two stories carries the play
// button that opens it, so it is loaded by its name, as that button would: a palette colour and
// then a part of the sea picture paint it, a drop from the paint pot turns the dish violet and
// leaves no drop behind, and the back button opens the story the child came from in the
// language of the run.
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "quests/dragdrop/ColorDropGathering.h"
#include "quests/dragdrop/ColorDropReceiving.h"
#include "tests/content/ContentFixture.h"

namespace pb::test {
namespace {

struct ColoringGameTest : ContentTest {
    void open() {
        ASSERT_TRUE(h.engine().scenes().loadScene(std::string_view("ColoringGame")));
        h.frames(2);
        ASSERT_EQ(h.engine().scenes().activeSceneName(), "ColoringGame");
    }

    // A point of the picture, in its own units (1120 x 720, origin at its centre, y up).
    Vec2 onPicture(Vec2 p) {
        const Vec3 world = h.get("Picture").worldMatrix().point({p, 0});
        return Camera::main(h.world())->worldToScreen(world);
    }
    Color sprite(std::string_view name) { return h.get(name).get<SpriteRenderer>()->color(); }
};

TEST_F(ColoringGameTest, APaletteColourThenAPartPaintsIt) {
    open();
    const Vec2 starfish{320, 160};
    h.tap("Paint3");
    h.tapAt(onPicture(starfish));
    EXPECT_EQ(sprite("Part3"), sprite("Paint3"));
    EXPECT_EQ(sprite("BrushTip"), sprite("Paint3"));
    EXPECT_EQ(sprite("Part1"), (Color{1, 1, 1, 1})) << "only the part under the finger";
    const auto clips = h.playedClips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "_audio\\splash.ogg"), clips.end());

    // Just beside the fish's body, on its tail: the tail only.
    h.tap("Paint2");
    h.tapAt(onPicture({-420, 150}));
    EXPECT_EQ(sprite("Part2"), sprite("Paint2"));
    EXPECT_EQ(sprite("Part1"), (Color{1, 1, 1, 1}));
    expectNoErrors();
}

TEST_F(ColoringGameTest, TheDropFromThePotTurnsTheDishVioletAndATapLeavesNoDrop) {
    open();
    h.tap("PaintPot");
    EXPECT_EQ(h.world().findWithTag(ColorDropGathering::kDropTag), nullptr);
    EXPECT_NE(h.get("MixPaint").get<Image>()->color, ColorDropReceiving::kViolet);
    h.drag("PaintPot", "MixDish");
    EXPECT_EQ(h.get("MixPaint").get<Image>()->color, ColorDropReceiving::kViolet);
    EXPECT_EQ(h.world().findWithTag(ColorDropGathering::kDropTag), nullptr);
    expectNoErrors();
}

TEST_F(ColoringGameTest, TheBackButtonOpensTheStoryInTheLanguageOfTheRun) {
    struct Case {
        int story, language;
        const char* scene;
    };
    const Case cases[] = {{1, 4, "LittleMermaidCroatian"}, {2, 2, "CinderellaGerman"}, {2, 5, "CinderellaEnglish"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        UIManager::storyIndex = c.story;
        LanguageManager::languageIndex = c.language;
        open();
        h.tap("BackButton");
        EXPECT_EQ(h.engine().scenes().activeSceneName(), c.scene);
    }
    expectNoErrors();
}

}  // namespace
}  // namespace pb::test
