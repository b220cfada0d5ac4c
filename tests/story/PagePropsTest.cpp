// The small components of story pages: picture and page-list filling, the bare page counter,
// the narration queue, the buttons that open other scenes, and the decorative props.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/HandlerCall.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/TextLabel.h"
#include "story/FadeControl.h"
#include "story/NarrativeTrigger.h"
#include "story/OpenLevel.h"
#include "story/PageBaseTransition.h"
#include "story/PopulateBookPages.h"
#include "story/ShowPlaySceneButt.h"
#include "story/StarRandomPos.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"

namespace pb::test {
namespace {

// tests/data/story: a build table of placeholder scenes and the in-game page folder.
HarnessOptions storyData() {
    // PB_TEST_DATA is a macro that has to come from the build. Scene names and in-game pages are
    // looked up under this root, so the tests do not depend on the real content.
    HarnessOptions o;
    o.contentRoots = {std::filesystem::path(PB_TEST_DATA) / "story"};
    return o;
}

struct PagePropsTest : ::testing::Test {
    Harness h{storyData()};

    void SetUp() override { resetGlobalState(); }

    // Calls a handler the way a wired button does, by its registered names.
    bool call(std::string_view object, const char* component, const char* handler) {
        // Going through the names instead of a direct C++ call also tests that the component and
        // handler are registered under them. The result is that of invoke().
        return HandlerCall{Ref<Object>(&h.get(object)), component, handler}.invoke();
    }
    std::string text(std::string_view name) { return h.get(name).get<TextLabel>()->text; }
    std::string sceneName() { return h.engine().scenes().activeSceneName(); }
};

TEST_F(PagePropsTest, PagePicturesGoToThePageObjectsInOrderUpToTheLastPicture) {
    auto book = h.templ(R"({"objects": [{"name": "Book", "rect": {},
        "components": [{"type": "PopulateBookPages", "fields": {
            "pageObjects": [{"ref": "p1"}, {"ref": "p2"}, {"ref": "p3"}]}}],
        "children": [{"id": "p1", "name": "P1", "rect": {}, "components": [{"type": "Image"}]},
                     {"id": "p2", "name": "P2", "rect": {}, "components": [{"type": "Image"}]},
                     {"id": "p3", "name": "P3", "rect": {}, "components": [{"type": "Image"}]}]}]})");
    // The pictures are put on the template itself, before it is instantiated, so the copy starts
    // life with them. Two pictures for three pages leave the last page without one.
    auto& filler = *book->root->get<PopulateBookPages>();
    for (const char* key : {"sea", "castle"}) {
        auto picture = std::make_shared<Picture>();
        picture->key = key;
        filler.pageImages.push_back(picture);
    }
    // No frame is run between this and the checks, so the pages must be filled while the copy is
    // being created.
    h.world().instantiate(*book->root);
    auto picture = [&](std::string_view page) {
        const auto& p = h.get(page).get<Image>()->picture;
        return p ? p->key : "none";
    };
    EXPECT_EQ(picture("P1"), "sea");
    EXPECT_EQ(picture("P2"), "castle");
    EXPECT_EQ(picture("P3"), "none");
    // The template's own first page must stay empty. Were the copied component still pointing at
    // the template's pages, the pictures would land here and show up in later copies.
    EXPECT_EQ(book->root->child(0)->get<Image>()->picture, nullptr);
}

TEST_F(PagePropsTest, InGamePagesReplaceTheControllersPagesAndStopAtTheFirstMissingOne) {
    struct Case {
        int listLength;
        std::vector<std::string> after;
    };
    // Two in-game pages are loaded in both cases. A list of four keeps its last two old entries,
    // and a list of one takes just the first page and does not grow.
    for (const Case& c : {Case{4, {"InGamePage1", "InGamePage2", "Old3", "Old4"}}, Case{1, {"InGamePage1"}}}) {
        SCOPED_TRACE(c.listLength);
        // The order of the two click handlers matters: loadPrefabs fills `sceneToPopulate`, and
        // PopulateStoryScenes then copies from it into the list of the controller that `fc` refers
        // to.
        auto objects = h.scene(R"({"objects": [
            {"id": "book", "name": "FlipPagesBook", "components": [{"type": "FadeControl"}]},
            {"id": "filler", "name": "Filler", "components": [
                {"type": "PopulateBookPages", "fields": {"fc": {"ref": "book"}}},
                {"type": "Button", "fields": {"onClick": [
                    {"object": {"ref": "filler"}, "component": "PopulateBookPages", "handler": "loadPrefabs"},
                    {"object": {"ref": "filler"}, "component": "PopulateBookPages",
                     "handler": "PopulateStoryScenes"}]}}]}]})");
        auto* controller = objects[0]->get<FadeControl>();
        controller->sceneToSpawn.clear();
        // Doubled braces in the format string come out as single ones, so this makes templates
        // named Old1, Old2 and so on.
        for (int k = 1; k <= c.listLength; ++k)
            controller->sceneToSpawn.push_back(h.templ(fmt::format(R"({{"objects": [{{"name": "Old{}"}}]}})", k)));
        h.frames(1);

        ASSERT_TRUE(objects[1]->get<Button>()->click());
        const auto& loaded = objects[1]->get<PopulateBookPages>()->sceneToPopulate;
        // This must stop the test on failure, because the next line indexes the list.
        ASSERT_EQ(loaded.size(), 2u);
        EXPECT_EQ(loaded[0]->root->name(), "InGamePage1");
        std::vector<std::string> names;
        for (const auto& t : controller->sceneToSpawn) names.push_back(t->root->name());
        EXPECT_EQ(names, c.after);
        // The objects of this round are removed so that the next one does not run beside a second
        // book and filler of the same names.
        for (Object* o : objects) h.world().destroy(o);
    }
}

TEST_F(PagePropsTest, PageCounterStartsAtOneAndWritesItselfEveryFrame) {
    h.scene(R"({"objects": [{"name": "Pages", "components": [{"type": "PageBaseTransition"}]}]})");
    h.frames(2);
    // Two frames give two log lines, both "1", as nothing has turned a page yet.
    EXPECT_EQ(h.log().count("1"), 2u);
    // Left counts up and right counts down: 1 + 1 + 1 - 1 = 2, which the next frame writes.
    EXPECT_TRUE(call("Pages", "PageBaseTransition", "TransitionLeft"));
    EXPECT_TRUE(call("Pages", "PageBaseTransition", "TransitionLeft"));
    EXPECT_TRUE(call("Pages", "PageBaseTransition", "TransitionRight"));
    h.frames(1);
    EXPECT_EQ(h.log().texts().back(), "2");
    EXPECT_EQ(h.get("Pages").get<PageBaseTransition>()->transitionMagnitude, 192);
}

TEST_F(PagePropsTest, NarrationShowsOneSentencePerTapAndEndsKeepingTheLastOne) {
    // A hidden display comes first in the scene: the trigger must pass it by.
    h.scene(R"({"objects": [{"name": "Canvas", "rect": {"sizeDelta": [1920, 1200]}, "components": [{"type": "Canvas"}],
      "children": [
        {"id": "unused", "name": "Unused", "rect": {}, "components": [{"type": "TextLabel", "fields": {"text": "-"}}]},
        {"name": "HiddenDisplay", "active": false, "components": [{"type": "NarrativeManager", "fields": {
            "nameTxt": {"ref": "unused"}, "narrationTxt": {"ref": "unused"}}}]},
        {"id": "name", "name": "Name", "rect": {}, "components": [{"type": "TextLabel"}]},
        {"id": "sentence", "name": "Sentence", "rect": {}, "components": [{"type": "TextLabel"}]},
        {"id": "display", "name": "Display", "components": [{"type": "NarrativeManager", "fields": {
            "nameTxt": {"ref": "name"}, "narrationTxt": {"ref": "sentence"}}}]},
        {"id": "trigger", "name": "Trigger", "rect": {"anchoredPosition": [-500, 0], "sizeDelta": [150, 150]},
          "components": [{"type": "Image"},
            {"type": "NarrativeTrigger", "fields": {"narrative": {"playerName": "Ana",
                "narrationTxt": ["Once upon a time.", "The sea was deep."]}}},
            {"type": "Button", "fields": {"onClick": [
                {"object": {"ref": "trigger"}, "component": "NarrativeTrigger", "handler": "TriggerNarrative"}]}}]},
        {"id": "next", "name": "Next", "rect": {"anchoredPosition": [500, 0], "sizeDelta": [150, 150]},
          "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
            {"object": {"ref": "display"}, "component": "NarrativeManager",
             "handler": "DisplayNextNarrativeSentence"}]}}]}
      ]}]})");
    h.frames(1);

    // The trigger has no reference to a display in its fields and must find one itself. Text in
    // Name and Sentence, with Unused unchanged, shows that it took the active one.
    h.tap("Trigger");
    EXPECT_TRUE(h.log().contains("narrative started with Ana"));
    EXPECT_EQ(text("Name"), "Ana");
    EXPECT_EQ(text("Sentence"), "Once upon a time.");
    EXPECT_TRUE(h.log().contains("Once upon a time."));
    EXPECT_EQ(text("Unused"), "-");

    // The first sentence was taken from the queue by the trigger, so this tap takes the second and
    // leaves the queue empty. Only the tap after that reports the end, and each further tap
    // reports it again without touching the text.
    h.tap("Next");
    EXPECT_EQ(text("Sentence"), "The sea was deep.");
    EXPECT_FALSE(h.log().contains("Narrative Ended"));
    h.tap("Next");
    EXPECT_EQ(h.log().count("Narrative Ended"), 1u);
    EXPECT_EQ(text("Sentence"), "The sea was deep.");
    h.tap("Next");
    EXPECT_EQ(h.log().count("Narrative Ended"), 2u);

    // Starting again in the middle drops what was left and begins at the first sentence.
    h.tap("Trigger");
    // The queue has to be cleared on a new start. If the sentences were merely added, the second
    // sentence left from the first start would come out here instead of "Once upon a time.".
    h.tap("Trigger");
    EXPECT_EQ(text("Sentence"), "Once upon a time.");
    h.tap("Next");
    EXPECT_EQ(text("Sentence"), "The sea was deep.");
    h.tap("Next");
    EXPECT_EQ(h.log().count("Narrative Ended"), 3u);
}

TEST_F(PagePropsTest, ANarrativeIsAKeyedTableWhoseUnknownKeysRefuseTheFile) {
    // Wraps one narrative value in a minimal scene and only parses it, so a refusal can be read
    // from the result instead of from a loaded world.
    auto parse = [&](const std::string& narrative) {
        return h.engine().loader().parseScene(
            R"({"objects": [{"name": "T", "components": [{"type": "NarrativeTrigger", "fields": {"narrative": )" +
                narrative + "}}]}]}",
            "fixture.json");
    };
    auto good = parse(R"({"narrationTxt": ["One.", "Two."]})");
    ASSERT_TRUE(good.ok()) << good.error;
    auto* trigger = good.value[0]->get<NarrativeTrigger>();
    EXPECT_EQ(trigger->narrative.playerName, "");
    // The text form is the name, a colon and the list. It begins with the colon here because the
    // name was left out and stayed empty.
    EXPECT_EQ(classOf<NarrativeTrigger>().field("narrative")->show(*trigger), ": [One., Two.]");

    EXPECT_TRUE(parse("null").ok());
    // Three different refusals: an unknown key beside a valid one, a number where text is
    // expected, and a bare list in place of the table.
    for (const char* bad : {R"({"playerName": "Ana", "narrationText": ["One."]})", R"({"playerName": 3})",
                            R"(["One."])"}) {
        auto refused = parse(bad);
        EXPECT_FALSE(refused.ok()) << bad;
    }
    // The message must name the offending key, so that whoever edits the content can find it.
    EXPECT_NE(parse(R"({"narrationText": []})").error.find("narrationText"), std::string::npos);
}

TEST_F(PagePropsTest, ThePlayButtonFindsTheBookAndOpensTheColouringScene) {
    h.scene(R"({"objects": [{"name": "FlipPagesBook"},
        {"name": "Play", "components": [{"type": "ShowPlaySceneButt"}]}]})");
    h.frames(1);
    // The scene file sets no reference, so the component must have found the book by its object
    // name during the first frame.
    EXPECT_EQ(h.get("Play").get<ShowPlaySceneButt>()->scenes.get(), &h.get("FlipPagesBook"));
    EXPECT_TRUE(call("Play", "ShowPlaySceneButt", "ShowPlayButt"));
    // ShowPlayButt alone must not change the scene. The frame gives a wrongly requested change
    // time to take effect before the name is checked.
    h.frames(1);
    EXPECT_EQ(sceneName(), "");
    EXPECT_TRUE(call("Play", "ShowPlaySceneButt", "OpenColorGameScene"));
    h.frames(1);
    EXPECT_EQ(sceneName(), "ColoringGame");
}

TEST_F(PagePropsTest, ALevelButtonShrinksWhilePressedAndOpensItsLevelWhenLetGo) {
    h.scene(R"({"objects": [{"name": "Door", "transform": {"position": [2, 1]}, "components": [
        {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
        {"type": "OpenLevel", "fields": {"levelName": "Nowhere"}}]}]})");
    Object& door = h.get("Door");
    const Vec2 on = h.screenPoint(door);
    // Far enough to the side to be off the door's one-unit collider.
    const Vec2 away = on + Vec2{300, 0};

    // A level the table lacks: the button springs back and stays.
    h.press(on);
    // The press shrinks x and y and leaves z at 1.
    EXPECT_EQ(door.localScale(), Vec3(0.9f, 0.9f, 1));
    h.release(on);
    EXPECT_EQ(door.localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(sceneName(), "");

    // Let go away from the button: the press still ends on it.
    door.get<OpenLevel>()->levelName = "Level2";
    h.press(on);
    h.move(away);
    // Moving off the button while holding must not open the level; the release does that, and it
    // goes to the object where the press began.
    EXPECT_EQ(sceneName(), "");
    h.release(away);
    EXPECT_EQ(sceneName(), "Level2");
}

TEST_F(PagePropsTest, APropSparklesAfreshOnEveryPressAndIsQuietBefore) {
    h.scene(R"({"objects": [{"id": "shell", "name": "Shell", "transform": {"position": [-2, 0]}, "components": [
        {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
        {"type": "ParticleEffect", "fields": {"playOnEnable": true}},
        {"type": "InteractStuff", "fields": {"burstMagic": {"ref": "shell"}}}]}]})");
    auto* sparkle = h.get("Shell").get<ParticleEffect>();
    h.frames(1);
    EXPECT_FALSE(sparkle->isPlaying());
    // The effect is set to play on enable, so a play may already have been counted by now. The
    // checks below therefore compare with this number and not with zero.
    const uint64_t before = sparkle->plays();

    h.tap("Shell");
    EXPECT_TRUE(sparkle->isPlaying());
    // The second tap comes while the effect is still playing and must count as a new play, while
    // the later tap beside the prop adds none.
    h.tap("Shell");
    EXPECT_EQ(sparkle->plays(), before + 2);
    h.tapAt(h.screenPoint(h.get("Shell")) + Vec2{400, 0});
    EXPECT_EQ(sparkle->plays(), before + 2);
}

TEST_F(PagePropsTest, StarsLandAtRandomWithinTheirRangeAndHalfOpenHeights) {
    // The authored z of 4 is there to show that placing a star overwrites it: the position is
    // expected to have z 0.
    auto star = h.templ(R"({"objects": [{"name": "Star", "transform": {"position": [0, 0, 4]},
        "components": [{"type": "StarRandomPos"}]}]})");
    std::vector<Object*> stars;
    // With six equally likely heights, the chance that 300 stars miss one of them is about 6 *
    // (5/6)^300, far below 1e-22, so the exact set can be checked below.
    for (int i = 0; i < 300; ++i) stars.push_back(h.world().instantiate(*star->root));
    h.frames(1);

    std::set<int> heights;
    for (Object* o : stars) {
        const Vec2 p = o->get<StarRandomPos>()->randomPos;
        // x may reach both ends of its range. y is always a whole number from -2 to 3.
        ASSERT_GE(p.x, 3.5f);
        ASSERT_LE(p.x, 5.0f);
        ASSERT_EQ(p.y, std::floor(p.y));
        heights.insert(static_cast<int>(p.y));
        ASSERT_EQ(o->position(), Vec3(p.x, p.y, 0));
    }
    EXPECT_EQ(heights, (std::set<int>{-2, -1, 0, 1, 2, 3}));
}

TEST_F(PagePropsTest, ABobbingPropRestartsFromItsRestOnEveryActivation) {
    // `movePos` is the height to reach and not a distance: from rest at 1 the fish rises to 3,
    // where an offset would take it to 4. One way takes 2 s.
    h.scene(R"({"objects": [{"name": "Fish", "transform": {"position": [0, 1]},
        "components": [{"type": "MoveTween", "fields": {"movePos": 3}}]}]})");
    Object& fish = h.get("Fish");
    auto y = [&] { return fish.position().y; };
    struct Step {
        float seconds;
        float y;
    };
    // Times in the steps count from the call, so only the difference to the previous step is run:
    // from 4 to 6 it runs 2 s.
    auto follow = [&](std::initializer_list<Step> steps) {
        float at = 0;
        for (Step s : steps) {
            h.seconds(s.seconds - at);
            at = s.seconds;
            EXPECT_NEAR(y(), s.y, 1e-3) << s.seconds;
        }
    };
    follow({{1, 2}, {2, 3}, {4, 1}, {6, 3}, {7, 2}});

    // The fish is switched off halfway down, at height 2. Starting again from there would shift
    // its rest position, so it must be back at 1 as soon as it is active, before any frame.
    fish.setActive(false);
    h.seconds(0.5f);
    fish.setActive(true);
    EXPECT_NEAR(y(), 1, 1e-4);
    follow({{2, 3}, {3, 2}, {4, 1}});
    // One running tween means that the one from before the pause was ended and not left to pull on
    // the fish beside the new one.
    EXPECT_EQ(h.engine().tweens().running(), 1u);
}

TEST_F(PagePropsTest, ThePointingHandWaitsSixSecondsThenBobsThreeTimes) {
    h.scene(R"({"objects": [{"name": "Canvas", "rect": {"sizeDelta": [1920, 1200]}, "components": [{"type": "Canvas"}],
        "children": [{"name": "Hand", "rect": {"anchoredPosition": [100, -200]},
            "components": [{"type": "CursorIndicatorHelp", "fields": {"finalYPoint": 0}}]}]}]})");
    Object& hand = h.get("Hand");
    struct Step {
        int frame;
        float y;
    };
    // The hand starts with the first frame; 6.2 s is 0.4 of the first leg, 0.2 of the way in-out circular.
    int at = 0;
    // At 30 frames a second, 180 frames are the 6 s wait and a leg is 15 frames. Frame 186 is 6 /
    // 15 = 0.4 of a leg; the easing gives (1 - sqrt(1 - 0.8^2)) / 2 = 0.2, and -200 + 0.2 * 200 =
    // -160. Three bobs are six legs, 90 frames, so the hand is at rest from frame 270.
    for (Step s : {Step{1, -200}, {179, -200}, {180, -200}, {186, -160}, {195, 0}, {210, -200}, {225, 0},
                   {270, -200}, {300, -200}}) {
        h.frames(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(hand.anchoredPosition().y, s.y, 1e-2) << s.frame;
        EXPECT_FLOAT_EQ(hand.anchoredPosition().x, 100);
    }
    // After the last bob the tween must be gone, not merely holding the hand still.
    EXPECT_FALSE(h.engine().tweens().isTweening(hand));
}

}  // namespace
}  // namespace pb::test
