// The fixed-text controller: where it differs from the narrated one.
#include <gtest/gtest.h>

#include "localisation/LanguageManager.h"
#include "story/CinderellaFadeControl.h"
#include "story/FadeControl.h"
#include "tests/story/StoryFixture.h"
#include "tests/story/TestQuest.h"

namespace pb::test {
namespace {

constexpr const char* kClosing = "Ariela i Erik konačno su u miru i veselju živjeli sretno do kraja života!";

struct CinderellaFadeControlTest : StoryTest {
    CinderellaFadeControl* book = nullptr;

    void SetUp() override {
        StoryTest::SetUp();
        book = openStory<CinderellaFadeControl>("CinderellaFadeControl");
        book->sceneToSpawn = pageTemplates(63);
        book->gameSceneToSpawn = questTemplates(13, "TestQuest");
        h.frames(1);
        // This controller has no start button of its own to show the page buttons.
        book->fwdProgression->object().setActive(true);
        book->bckProgression->object().setActive(true);
    }
};

TEST_F(CinderellaFadeControlTest, FixedTextsInSilenceAndNoFallbackName) {
    EXPECT_FALSE(UIManager::pName.has_value());
    for (int n : {1, 2, 7}) {
        turnTo(n);
        EXPECT_EQ(pageOnScreen(), "Page" + std::to_string(n));
        EXPECT_EQ(label("PageText"), CinderellaFadeControl::pageText(n));
        EXPECT_FALSE(label("PageText").empty());
    }
    EXPECT_STREQ(CinderellaFadeControl::pageText(63), kClosing);
    EXPECT_STREQ(CinderellaFadeControl::pageText(64), "");

    // Page 5 writes its second label and takes the game button away; page 11 does too.
    turnTo(5);
    EXPECT_EQ(label("PageTextA"), CinderellaFadeControl::pageText(5));
    h.frames(1);
    EXPECT_EQ(object("GameButton"), nullptr);
    EXPECT_TRUE(h.playedClips().empty());
}

TEST_F(CinderellaFadeControlTest, LastPageIsCroatianInEveryLanguage) {
    for (int language : {1, 3, 5}) {
        LanguageManager::languageIndex = language;
        turnTo(63);
        EXPECT_EQ(h.get("FinalTxt").get<TextLabel>()->text, kClosing);
        EXPECT_EQ(label("PageText"), "");
        h.seconds(1.1f);
        EXPECT_FLOAT_EQ(y("Forward"), -300);
        EXPECT_NEAR(y("End"), 0, 1e-3);
        turnTo(62);
        h.seconds(1.1f);
        EXPECT_FLOAT_EQ(y("Forward"), 20);
    }
    turnTo(64);
    EXPECT_EQ(label("PageText"), "");
    // No story-number endings on this controller.
    UIManager::storyIndex = 2;
    turnTo(60);
    h.seconds(1.1f);
    EXPECT_FLOAT_EQ(y("Forward"), 20);
}

TEST_F(CinderellaFadeControlTest, QuestsOpenWithoutPanelOrInstructionAndNeverWinHere) {
    book->gameSceneToSpawn[1]->root->get<TestQuest>()->winAfter = 0.5f;
    turnTo(13);
    EXPECT_EQ(questOnScreen(), "Quest1");
    EXPECT_EQ(label("PageText"), CinderellaFadeControl::pageText(13));
    EXPECT_EQ(label("Instruction"), "");
    EXPECT_TRUE(book->TimerControlCarrier->get<TimerForQuests>()->enabled());
    h.seconds(2.1f);
    EXPECT_FLOAT_EQ(y("QuestPanel"), 400);
    EXPECT_NEAR(y("Close"), 0, 1e-3);
    EXPECT_FLOAT_EQ(y("Timer"), 0);
    // The quest reports to a FadeControl; there is none, so no prompt here.
    EXPECT_FALSE(book->isWinConditionSet);
    EXPECT_EQ(object("WinPrompt"), nullptr);
    EXPECT_TRUE(h.playedClips().empty());

    // The close lets the quest fade for half a second before it goes.
    book->DestroyGameSceneOne();
    h.seconds(0.4f);
    EXPECT_EQ(questOnScreen(), "Quest1");
    h.seconds(0.2f);
    EXPECT_EQ(questOnScreen(), "");
    EXPECT_EQ(pageOnScreen(), "Page13");

    // Page 32 slides only the close button.
    turnTo(32);
    h.seconds(2.1f);
    EXPECT_FLOAT_EQ(y("Timer"), 400);
    EXPECT_NEAR(y("Close"), 0, 1e-3);
}

}  // namespace
}  // namespace pb::test
