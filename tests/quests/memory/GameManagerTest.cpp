// The tap-to-colour controller over a small board of world sprites: a palette colour loads the
// brush and a part takes it, the brush follows the finger, taps beside the board change
// nothing, and the way back opens the story and language the child came from.
#include <gtest/gtest.h>

#include <string>

#include "localisation/LanguageManager.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/SpriteRenderer.h"
#include "quests/memory/GameManager.h"
#include "shell/UIManager.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneJson.h"

namespace pb::test {
namespace {

using namespace fx;

constexpr Color kRed{0.9f, 0.2f, 0.2f, 1};
constexpr Color kBlue{0.2f, 0.4f, 0.9f, 1};
constexpr Color kWhite{1, 1, 1, 1};

Json rgba(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }

// A sprite one world unit across at `at`, with a box collider, or the part's diamond outline.
Obj sprite(std::string_view name, std::string_view tag, Vec3 at, Color c, bool diamond = false) {
    Obj o = Obj(name).tag(tag).position(at).with("SpriteRenderer", {{"color", rgba(c)}});
    if (diamond)
        return o.with("PolygonCollider2D", {{"points", Json::array({Json::array({0, 1}), Json::array({1, 0}),
                                                                    Json::array({0, -1}), Json::array({-1, 0})})}});
    return o.with("BoxCollider2D", {{"size", Json::array({1, 1})}});
}

struct GameManagerTest : ::testing::Test {
    Harness h = [] {
        HarnessOptions o;
        // Placeholders at every build index the menu opens.
        o.contentRoots = {std::string(PB_TEST_DATA) + "/shell"};
        return Harness(o);
    }();

    void SetUp() override {
        resetGlobalState();
        h.scene(objects({camera(),
                         Obj("Manager")
                             .id("manager")
                             .with("AudioSource")
                             .with("GameManager", {{"brush", refTo("brush")},
                                                   {"brushSplatVFX", refTo("splash")},
                                                   {"brushSplatVFXMatColor", refTo("splash")}}),
                         sprite("Red", "BrushColor", {-5, 2, 0}, kRed), sprite("Blue", "BrushColor", {-5, 0, 0}, kBlue),
                         sprite("Part", "ImagePart", {2, 0, 0}, kWhite, true),
                         sprite("Rock", "Untagged", {2, -3, 0}, kWhite), sprite("Home", "Return", {6, -4, 0}, kWhite),
                         Obj("Brush").id("brush").children(
                             {Obj("Tip").with("SpriteRenderer"), Obj("Splash").id("splash").with("ParticleEffect")})}));
        h.frames(1);
    }

    Color tint(std::string_view name) { return h.get(name).get<SpriteRenderer>()->color(); }
    GameManager& manager() { return *h.get("Manager").get<GameManager>(); }
    ParticleEffect& splash() { return *h.get("Splash").get<ParticleEffect>(); }
};

TEST_F(GameManagerTest, APaletteColourLoadsTheBrushAndAPartTakesIt) {
    h.tap("Red");
    EXPECT_EQ(manager().currentColor, kRed);
    EXPECT_EQ(tint("Tip"), kRed);
    EXPECT_EQ(splash().color, kRed) << "the splash follows the brush";
    EXPECT_EQ(tint("Part"), kWhite) << "loading the brush paints nothing";
    EXPECT_FALSE(splash().isPlaying());

    h.tap("Part");
    EXPECT_EQ(tint("Part"), kRed);
    EXPECT_TRUE(splash().isPlaying());

    // Painted over; a palette colour never changes itself.
    h.tap("Blue");
    h.tap("Part");
    EXPECT_EQ(tint("Part"), kBlue);
    EXPECT_EQ(tint("Red"), kRed);
    EXPECT_EQ(tint("Blue"), kBlue);
}

TEST_F(GameManagerTest, TheBrushFollowsTheFingerInFrontOfThePicture) {
    const Vec2 at = h.screenPoint(h.get("Part")) + Vec2{12, -7};
    h.move(at);
    const Vec3 brush = h.get("Brush").position();
    EXPECT_NEAR(h.screenPoint(h.get("Brush")).x, at.x, 0.01f);
    EXPECT_NEAR(h.screenPoint(h.get("Brush")).y, at.y, 0.01f);
    EXPECT_FLOAT_EQ(brush.z, GameManager::kBrushDepth);
}

TEST_F(GameManagerTest, TapsBesideThePictureChangeNothing) {
    h.tap("Red");
    h.tap("Rock");
    h.tapAt(h.screenPoint(h.get("Part")) + Vec2{0, 300});
    EXPECT_EQ(tint("Part"), kWhite);
    EXPECT_EQ(tint("Rock"), kWhite);
    EXPECT_EQ(h.engine().scenes().activeSceneIndex(), -1) << "no scene loaded";
}

TEST_F(GameManagerTest, TheWayBackOpensTheStoryInTheLanguageOfTheRun) {
    struct Case {
        int story, language, scene;
    };
    // Cinderella in Spanish and Hungarian reads the English scene, as the menu opens it; no
    // story chosen reads the Little Mermaid, and an unknown language reads English.
    const Case cases[] = {{1, 1, 1}, {1, 2, 2}, {1, 5, 5}, {2, 1, 6}, {2, 2, 7},
                          {2, 3, 6}, {2, 4, 8}, {2, 5, 6}, {0, 4, 4}, {2, 0, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "story " << c.story << ", language " << c.language);
        UIManager::storyIndex = c.story;
        LanguageManager::languageIndex = c.language;
        h.tap("Home");
        EXPECT_EQ(h.engine().scenes().activeSceneIndex(), c.scene);
        SetUp();
    }
}

TEST_F(GameManagerTest, TheIntroMaskGoesAtTheEndOfTheIntro) {
    h.scene(objects({Obj("Intro").with("Canvas")}));
    manager().introMask = h.get("Intro").get<Canvas>();
    manager().StartAnimationControl();
    EXPECT_EQ(h.world().find("Intro"), nullptr);
    manager().introMask = nullptr;
    manager().StartAnimationControl();  // nothing to hide: nothing happens
}

}  // namespace
}  // namespace pb::test
