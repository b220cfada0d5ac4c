// The story scenes, their page templates and quest folders as the story controller meets them:
// every field it needs set, the texts of the story files, pages in page order, widgets placed
// so that the controller's slides take them in and out of view, and the win prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/ResourceStore.h"
#include "platform/core/HandlerCall.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/WidgetGroup.h"
#include "story/FadeControl.h"
#include "story/ScaleTween.h"
#include "story/TimerForQuests.h"
#include "tests/content/ContentFixture.h"
#include "tools/storytext/StoryText.h"

namespace pb::test {
namespace {

// One story scene and what it must hold. The index is what loadScene takes; the language is the
// number the test that starts each story puts into LanguageManager before loading.
struct StoryScene {
    int index;
    int language;
    const char* texts;  // content/_texts/<texts>.txt
    const char* fill;   // the start button's list filling
    size_t pages;       // texts; the last is only shown, so templates are one fewer for the Little Mermaid
    size_t templates;
};

// The last row repeats the values of the first under build index 11: two scenes play the same
// story. Only lists with "ci" texts have as many templates as pages.
const StoryScene kStories[] = {
    {1, 1, "lm_eng", "populateScenesArray", 64, 63},  {2, 2, "lm_ger", "populateScenesArray", 64, 63},
    {3, 3, "lm_esp", "populateScenesArray", 64, 63},  {4, 4, "lm_cro", "populateScenesArray", 64, 63},
    {5, 5, "lm_hun", "populateScenesArray", 64, 63},  {6, 1, "ci_eng", "populateCScenesArray", 60, 60},
    {7, 2, "ci_ger", "populateCScenesArray", 60, 60}, {8, 4, "ci_cro", "populateCScenesArray", 60, 60},
    {11, 1, "lm_eng", "populateScenesArray", 64, 63},
};

// Reads the same source the scenes were built from, so the tests compare the built fields with the
// texts and not with a second copy of them.
storytext::StoryText storyText(const char* name) {
    return storytext::read(std::filesystem::path(PB_CONTENT) / "_texts" / (std::string(name) + ".txt"));
}

// Lists the handlers of a button as "Component.Handler" in the order they are called. An object
// without a button gives an empty list, which then fails the comparison.
std::vector<std::string> wiring(const Object& o) {
    std::vector<std::string> out;
    if (auto* b = o.get<Button>())
        for (const HandlerCall& c : b->onClick) out.push_back(c.component + "." + c.handler);
    return out;
}

struct StoryContentTest : ContentTest {
    // Loads a scene and returns its controller. The log is cleared first so that errors are
    // counted from this load on, and one frame runs because the load is applied at a frame's end.
    // The reference belongs to the loaded scene and must not be used after another load.
    FadeControl& load(int index) {
        h.log().clear();
        EXPECT_TRUE(h.engine().scenes().loadScene(index));
        h.frames(1);
        EXPECT_EQ(h.engine().scenes().activeSceneIndex(), index);
        auto* book = h.get("FlipPagesBook").get<FadeControl>();
        EXPECT_NE(book, nullptr);
        return *book;
    }

    // Whether any part of the widget is on the screen.
    bool inView(const Object& o) {
        // Strict comparisons: a widget that only touches the screen's edge counts as out of view.
        // It says nothing about whether the object is active; shown() is for that.
        const Rect view = Camera::main(h.world())->view(), r = o.worldRect();
        return r.max().x > view.min.x && r.min.x < view.max().x && r.max().y > view.min.y && r.min.y < view.max().y;
    }
};

TEST_F(StoryContentTest, EveryStorySceneHasItsBookWiredAndItsTexts) {
    for (const StoryScene& s : kStories) {
        SCOPED_TRACE("build index " + std::to_string(s.index));
        FadeControl& book = load(s.index);
        expectNoErrors();

        // Collected in a list so that one missing reference does not hide the others.
        for (const auto* ref : {&book.textFrame, &book.frameAnchor, &book.sceneSpawner, &book.LastSceneExitButton,
                                &book.GeneralPurposeSceneExitButton, &book.StartJourneyButton, &book.gameSceneSpawner,
                                &book.GameSceneBG, &book.destroyGameScenesButton, &book.TimerControlCarrier,
                                &book.TimerControlBG, &book.winPromptCarrier})
            EXPECT_TRUE(*ref) << "an object field is unset";
        EXPECT_TRUE(book.substituteTXT && book.debugSceneNumber && book.GameSceneTMProTxt);
        EXPECT_TRUE(book.aS && book.pageFlipSFX && book.pageFlipSFX->clip);
        ASSERT_TRUE(book.fwdProgression && book.bckProgression);
        // The scene is stored with age group 1.
        EXPECT_EQ(book.debugAgeIndex, 1);
        auto* timer = book.TimerControlCarrier ? book.TimerControlCarrier->get<TimerForQuests>() : nullptr;
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->textModern && timer->textModern->get<TextLabel>());

        const storytext::StoryText texts = storyText(s.texts);
        EXPECT_EQ(book.SceneParagraphs.size(), s.pages);
        EXPECT_EQ(book.SceneParagraphs, texts.pages);
        // Both lists are asserted to be 13 long because the loop below indexes them together.
        ASSERT_EQ(book.QuestGoalsParagraph.size(), 13u);
        ASSERT_EQ(texts.quests.size(), 13u);
        // The expected text is the instruction with the joint that fits after a child's name: ", "
        // for quest 0 and " " for the rest.
        for (size_t q = 0; q < 13; ++q)
            EXPECT_EQ(book.QuestGoalsParagraph[q], (q == 0 ? ", " : " ") + texts.quests[q]) << "quest " << q;

        // The order is part of the check: the handler that fills the lists comes before the one
        // that reacts to the press.
        EXPECT_EQ(wiring(*book.StartJourneyButton),
                  (std::vector<std::string>{std::string("FadeControl.") + s.fill, "ScaleTween.OnButtonPressed"}));
        auto* start = book.StartJourneyButton->get<ScaleTween>();
        ASSERT_NE(start, nullptr);
        EXPECT_TRUE(start->flipSFX && start->fwdButt && start->bckButt);
        // The start button must refer to the very book object of this scene, so the pointers are
        // compared, not the names.
        EXPECT_EQ(start->tempObjToLeveragePageCount.get(), &h.get("FlipPagesBook"));
        EXPECT_EQ(wiring(book.fwdProgression->object()),
                  (std::vector<std::string>{"FadeControl.SceneNumPlus", "FadeControl.PlayFlipSFX"}));
        EXPECT_EQ(wiring(book.bckProgression->object()),
                  (std::vector<std::string>{"FadeControl.SceneNumMinus", "FadeControl.PlayFlipSFX"}));
        EXPECT_EQ(wiring(*book.destroyGameScenesButton), std::vector<std::string>{"FadeControl.DestroyGameSceneOne"});
        EXPECT_EQ(wiring(*book.LastSceneExitButton),
                  std::vector<std::string>{"FadeControl.ExitCurrentStoryAndReturnToSuggestedUI"});
        EXPECT_EQ(wiring(*book.GeneralPurposeSceneExitButton),
                  std::vector<std::string>{"FadeControl.BackToLittleStorySelection"});
        // Before the start: the page buttons and the win prompt are hidden, the end sign waits above.
        EXPECT_FALSE(shown("ForwardButton") || shown("BackButton") || shown("WinPrompt"));
        // These two are hidden by where they stand, not by being inactive, so their position is
        // tested.
        EXPECT_FALSE(inView(*book.LastSceneExitButton));
        EXPECT_FALSE(inView(*book.GameSceneBG));
    }
}

TEST_F(StoryContentTest, SlidesTakeTheWidgetsInAndOutOfView) {
    FadeControl& book = load(1);
    // The story is started first, so the positions are tried on the scene as it is during reading.
    h.tap("StartJourneyButton");
    // "in" and "out" are vertical anchored positions; each widget keeps its own horizontal one.
    struct Case {
        Object* widget;
        float in, out;
    };
    // The forward button leaves downwards, from 20 to -300; the others leave upwards, such as the
    // exit button from -20 to 300.
    const Case cases[] = {
        {&book.fwdProgression->object(), 20, -300},
        {book.GeneralPurposeSceneExitButton.get(), -20, 300},
        {book.LastSceneExitButton.get(), 0, 500},
        {book.GameSceneBG.get(), 0, 400},
        {book.destroyGameScenesButton.get(), 0, 400},
        {book.TimerControlCarrier.get(), 0, 400},
        {book.TimerControlBG.get(), 0, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget->name());
        const Vec2 at = c.widget->anchoredPosition();
        c.widget->setAnchoredPosition({at.x, c.in});
        EXPECT_TRUE(inView(*c.widget));
        // Wholly in view: nothing hangs off the screen's edge (a widget may touch it).
        const Rect view = Camera::main(h.world())->view(), r = c.widget->worldRect();
        // A small allowance for rounding, so a widget flush with the edge is not reported as
        // hanging off it.
        constexpr float kEdge = 1e-3f;
        EXPECT_TRUE(r.min.x >= view.min.x - kEdge && r.min.y >= view.min.y - kEdge &&
                    r.max().x <= view.max().x + kEdge && r.max().y <= view.max().y + kEdge);
        c.widget->setAnchoredPosition({at.x, c.out});
        EXPECT_FALSE(inView(*c.widget));
        // A child can reach beyond its parent's rectangle, so each direct child is tested as well:
        // one left behind would still be seen.
        for (const auto& child : c.widget->children()) EXPECT_FALSE(inView(*child)) << child->name();
    }
}

TEST_F(StoryContentTest, PageFoldersHoldEveryPageInOrder) {
    struct Folder {
        const char* key;
        size_t pages;
        bool finalText;
    };
    // The first folder has 63 templates although its story has 64 texts, as the last text gets no
    // template of its own. Its page 63 carries the extra "FinalTxt"; the second folder has none.
    for (const Folder& f : {Folder{"_scenes\\_lm_s_eng", 63, true}, Folder{"_scenes\\_c_s", 60, false}}) {
        SCOPED_TRACE(f.key);
        const auto pages = h.engine().resources().loadAll<Template>(f.key);
        ASSERT_EQ(pages.size(), f.pages);
        for (size_t i = 0; i < pages.size(); ++i) {
            // Pages count from 1, the loaded list from 0.
            const int n = static_cast<int>(i) + 1;
            SCOPED_TRACE("page " + std::to_string(n));
            ASSERT_TRUE(pages[i] && pages[i]->root);
            const Object& root = *pages[i]->root;
            EXPECT_EQ(root.tag(), "SceneCanvas");
            auto* group = root.get<WidgetGroup>();
            ASSERT_NE(group, nullptr);
            // Pages 1 and 2 are stored visible and all later ones transparent.
            EXPECT_EQ(group->alpha, n <= 2 ? 1.0f : 0.0f);
            // The card shows its own number: the folder's order is the page order.
            const Object* number = root.findDescendant("Number");
            ASSERT_NE(number, nullptr);
            // The label sits on the first child of "Number", so there has to be one before it is
            // read.
            ASSERT_FALSE(number->children().empty());
            auto* label = number->children()[0]->get<TextLabel>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text, std::to_string(n));
            const Object* finalTxt = root.findDescendant("FinalTxt");
            // Checked on each page, so a "FinalTxt" on a wrong page fails just like a missing one.
            EXPECT_EQ(finalTxt != nullptr, f.finalText && n == 63);
            if (finalTxt) {
                EXPECT_NE(finalTxt->get<TextLabel>(), nullptr);
            }
        }
    }
    expectNoErrors();
}

// Starting each story in each age group fills every list from folders that exist.
TEST_F(StoryContentTest, StartingFillsTheListsWithoutAMissingFolder) {
    // Nine scenes in four age groups make 36 starts, each from a new load.
    for (const StoryScene& s : kStories) {
        for (int age : {1, 2, 3, 4}) {
            SCOPED_TRACE("build index " + std::to_string(s.index) + ", age group " + std::to_string(age));
            // Both choices are static, shared by the whole program, and are set before the load so
            // that the scene and its start button find them in place.
            LanguageManager::languageIndex = s.language;
            UIManager::ageIndex = age;
            FadeControl& book = load(s.index);
            h.tap("StartJourneyButton");
            h.frames(1);
            // Narration clips are counted against the templates, not the texts: for "lm" that is
            // 63, one fewer than its 64 paragraphs.
            EXPECT_EQ(book.sceneToSpawn.size(), s.templates);
            EXPECT_EQ(book.sceneAudioClips.size(), s.templates);
            EXPECT_EQ(book.gameSceneAudioClips.size(), 13u);
            EXPECT_EQ(book.gameSceneToSpawn.size(), 13u);
            // sceneCount starts at 1 while the paragraphs start at 0, so page 1 shows
            // SceneParagraphs[0].
            EXPECT_EQ(book.sceneCount, 1);
            ASSERT_TRUE(book.substituteTXT);
            EXPECT_EQ(book.substituteTXT->text, book.SceneParagraphs[0]);
            expectNoErrors();
        }
    }
}

// A won quest shows the prompt with the cheer of the scene's language, and its buttons lead on.
TEST_F(StoryContentTest, WinPromptCheersInTheLanguageAndLeadsOn) {
    // Language 2 goes with build index 2 in the table above; the cheer and the clips checked below
    // are the German ones.
    LanguageManager::languageIndex = 2;
    UIManager::ageIndex = 1;
    FadeControl& book = load(2);
    h.tap("StartJourneyButton");
    h.seconds(1.6f);
    // Five presses lead from page 1 to page 6, where the first quest opens. Time passes after each
    // one so that the page turn can run before the next press.
    for (int page = 2; page <= 6; ++page) {
        h.tap("ForwardButton");
        h.seconds(1.6f);
    }
    ASSERT_EQ(book.sceneCount, 6);
    h.seconds(1);
    // Sets the flag directly in place of playing the quest through; the prompt must then appear
    // within two frames.
    book.isWinConditionSet = true;
    h.frames(2);
    EXPECT_TRUE(shown("WinPrompt"));
    EXPECT_EQ(text("Cheer"), "Super gemacht!");
    const auto clips = h.playedClips();
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.back(), "_vos\\_win\\win_ger.ogg");

    h.tap("PlayAgainButton");
    EXPECT_FALSE(shown("WinPrompt"));
    // Won a second time after playing again: the prompt must be able to return, not show just once
    // for each quest.
    book.isWinConditionSet = true;
    h.frames(2);
    ASSERT_TRUE(shown("WinPrompt"));
    h.tap("ContinueButton");
    // Leaves time for the quest's background and close button to slide away before their positions
    // are tested.
    h.seconds(1.2f);
    EXPECT_FALSE(shown("WinPrompt"));
    EXPECT_FALSE(inView(*book.GameSceneBG));
    EXPECT_FALSE(inView(*book.destroyGameScenesButton));
    // With the quest closed, the narration of page 6 is the last clip played.
    EXPECT_EQ(h.playedClips().back(), "_vos\\_s_vo\\lm_s_vo_ger\\006.ogg");
}

// The speaker says the page again and the banner the instruction, each only while its page or
// quest is on screen; the speaker covers neither the page buttons nor a quest.
// While the title card waits, the folders its start button fills the lists from are loaded a
// few files a frame, those of this story, language and age group only; the press then finds
// every one of them loaded.
TEST_F(StoryContentTest, TheTitleCardLoadsWhatItsStartButtonNeeds) {
    // One age group from each side of the split: 1 uses the quest folder for 3-4 and 3 the one for
    // 5-7.
    for (const int age : {1, 3}) {
        UIManager::ageIndex = age;
        load(1);
        auto& store = *h.world().service<ResourceStore>();
        // These count what is loaded at the moment of the call, so the numbers can be taken before
        // and after the press.
        const auto templates = [&] { return store.loaded<Template>().size(); };
        const auto clips = [&] { return store.loaded<AudioClip>().size(); };
        const std::string quests = age <= 2 ? "_quest_game_scenes\\lm_q_(3-4)_eng" : "_quest_game_scenes\\lm_q_(5-7)_eng";
        // The number of keys in the folder is the target for the loading below. The two assertions
        // after it keep an empty or misnamed folder from passing as 0 equal to 0.
        const size_t pages = store.keysIn(typeid(Template), "_scenes\\_lm_s_eng").size();
        const size_t questCount = store.keysIn(typeid(Template), quests).size();
        ASSERT_GT(pages, 50u);
        ASSERT_EQ(questCount, 13u);
        // Ten seconds of frames with nothing pressed, enough for loading a few files at a time to
        // finish.
        h.seconds(10);
        const size_t preloaded = templates(), heard = clips();
        // The separator is added to the prefix so that a folder whose name merely begins the same
        // way is not counted.
        const auto loadedUnder = [&](const std::string& folder) {
            size_t n = 0;
            for (const auto& t : store.loaded<Template>()) n += t->key.starts_with(folder + "\\");
            return n;
        };
        EXPECT_EQ(loadedUnder("_scenes\\_lm_s_eng"), pages);
        EXPECT_EQ(loadedUnder(quests), questCount);
        // Tested for age 1 only, since for age 3 this is the very folder that must be loaded.
        if (age == 1) {
            EXPECT_EQ(loadedUnder("_quest_game_scenes\\lm_q_(5-7)_eng"), 0u);
        }
        h.tap("StartJourneyButton");
        h.frames(1);
        // Equal counts before and after mean that the press itself loaded no template and no clip.
        EXPECT_EQ(templates(), preloaded);
        EXPECT_EQ(clips(), heard);
    }
}

TEST_F(StoryContentTest, TheSpeakerAndTheBannerSpeakAgain) {
    UIManager::ageIndex = 1;
    FadeControl& book = load(1);
    const auto plays = [&] { return h.playedClips().size(); };
    const auto last = [&] { return h.playedClips().back(); };
    EXPECT_FALSE(shown("ReplayButton"));
    // The story has not started, so there is neither a page nor a quest to repeat. Both methods
    // are called directly, as the button that would lead to one of them is hidden.
    size_t before = plays();
    book.ReplayPageNarration();
    book.ReplayQuestInstruction();
    EXPECT_EQ(plays(), before);

    h.tap("StartJourneyButton");
    h.seconds(1.6f);
    ASSERT_TRUE(shown("ReplayButton"));
    const Rect speaker = h.get("ReplayButton").worldRect();
    for (const char* other : {"BackButton", "ForwardButton", "PageArea", "TextFrame"}) {
        // Two rectangles overlap only if they do so on both axes; sharing an edge is allowed.
        const Rect r = h.get(other).worldRect();
        EXPECT_FALSE(speaker.min.x < r.max().x && r.min.x < speaker.max().x && speaker.min.y < r.max().y &&
                     r.min.y < speaker.max().y)
            << other;
    }
    before = plays();
    h.tap("ReplayButton");
    EXPECT_EQ(plays(), before + 1);
    // Page clips are numbered from 001, in step with the page count, while quest clips start at
    // 00, so page 6 below goes with quest instruction 00.
    EXPECT_EQ(last(), "_vos\\_s_vo\\lm_s_vo_eng\\001.ogg");

    for (int page = 2; page <= 6; ++page) {
        h.tap("ForwardButton");
        h.seconds(1.6f);
    }
    ASSERT_EQ(book.sceneCount, 6);
    EXPECT_FALSE(shown("ReplayButton"));
    before = plays();
    // Called directly although the button is hidden: the method itself has to stay silent while a
    // quest covers the page.
    book.ReplayPageNarration();
    EXPECT_EQ(plays(), before);
    h.tap("QuestInstruction");
    EXPECT_EQ(plays(), before + 1);
    EXPECT_EQ(last(), "_vos\\_q_vo\\lm_q_vo_eng\\00.ogg");

    h.tap("CloseQuestButton");
    h.seconds(1.2f);
    before = plays();
    // The reverse holds once the quest is closed: the instruction is silent and the speaker
    // repeats page 6 again.
    book.ReplayQuestInstruction();
    EXPECT_EQ(plays(), before);
    h.tap("ReplayButton");
    EXPECT_EQ(last(), "_vos\\_s_vo\\lm_s_vo_eng\\006.ogg");

    // Back before page 1: no page, nothing to say again.
    book.sceneCount = 1;
    // The count is set to 1 by hand to skip paging back from 6; one step back from there leaves no
    // page on screen.
    book.SceneNumMinus();
    EXPECT_FALSE(shown("ReplayButton"));
    before = plays();
    book.ReplayPageNarration();
    EXPECT_EQ(plays(), before);
}

}  // namespace
}  // namespace pb::test
