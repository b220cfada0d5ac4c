// The story controller: the page sequence, its arrangements and failures, list filling, and
// the way in and out of a quest with the win prompt and the quest timer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "localisation/LanguageManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneManager.h"
#include "shell/SpokenName.h"
#include "shell/UIManager.h"
#include "story/FadeControl.h"
#include "story/ScaleTween.h"
#include "story/SentenceTimings.h"
#include "tests/content/ClipFiles.h"
#include "tests/story/StoryFixture.h"
#include "tests/story/TestQuest.h"

namespace pb::test {
namespace {

// The tests open a story scene with a FadeControl, give it numbered pages, texts, clips and
// quests, turn pages, and let frames or seconds pass before reading labels, positions and played
// clips. Some effects are there at once, others need a frame or the end of a slide, so the waits
// are part of what is checked. Name, language, age and story number are static and outlive a
// harness, so tests set the ones they depend on. The list-filling tests use temporary content
// folders instead, and the last ones check the sentence timings and the quest timer alone.
struct FadeControlTest : StoryTest {
    FadeControl* book = nullptr;

    void SetUp() override {
        StoryTest::SetUp();
        book = openStory<FadeControl>("FadeControl");
        h.frames(1);
    }

    // Pages, texts and narration count from 1, quests and their clips and goals from 0, so page 6
    // opens Quest0 with quest0 and goal0. There is one text more than there are pages: page 64 has
    // text64 but neither a picture nor a clip.
    void fullStory() {
        book->sceneToSpawn = pageTemplates(63);
        book->SceneParagraphs = texts("text", 64);
        book->sceneAudioClips = clips("page", 63);
        book->gameSceneToSpawn = questTemplates(13, "TestQuest");
        book->gameSceneAudioClips = clips("quest", 13, 0);
        book->QuestGoalsParagraph = texts("goal", 13, 0);
    }
    void start() { h.get("Start").get<ScaleTween>()->OnButtonPressed(); }
    // Gives -1 when no page is up, so a missing page can't pass for a transparent one, whose alpha
    // is 0.
    float pageAlpha() {
        Object* page = h.world().findWithTag("SceneCanvas");
        return page ? page->get<WidgetGroup>()->alpha : -1;
    }
    TimerForQuests* timer() { return book->TimerControlCarrier->get<TimerForQuests>(); }
};

TEST(ScaleTweenTest, ThePageSoundIsDecodedAheadWhileTheStartButtonWaits) {
    Harness h;
    auto* flip = h.world().create("Flip")->add<AudioSource>();
    flip->clip = std::make_shared<AudioClip>();
    flip->clip->key = "flip";
    h.world().create("Start")->add<ScaleTween>()->flipSFX = flip;
    // One frame without a press is enough: the clip must be in the prepared list before anyone
    // touches the button.
    h.frames(1);
    EXPECT_EQ(h.audio().prepared(), std::vector<std::string>{"flip"});
}

TEST_F(FadeControlTest, StartHidesTheButtonsUntilTheStartAndReadsEveryPage) {
    fullStory();
    EXPECT_EQ(object("Forward"), nullptr);
    EXPECT_EQ(object("Back"), nullptr);
    EXPECT_EQ(object("WinPrompt"), nullptr);
    EXPECT_FALSE(timer()->enabled());

    start();
    EXPECT_NE(object("Forward"), nullptr);
    EXPECT_EQ(pageOnScreen(), "Page1");
    EXPECT_EQ(label("PageText"), "text1");
    EXPECT_EQ(lastClip(), "page1");
    EXPECT_TRUE(h.log().contains("init page count 1"));
    h.seconds(0.6f);
    EXPECT_NEAR(h.get("Start").localScale().x, 0, 1e-4);

    // Every page: its picture, text and narration; quest pages open their quest instead.
    for (int n = 2; n <= 62; ++n) {
        turnTo(n);
        h.frames(1);
        // A negative answer means an ordinary page. Otherwise it is the index into the quest
        // lists: page 6 gives 0, page 13 gives 1, page 21 gives 3.
        const int q = StoryController::questOfPage(n);
        if (q >= 0) {
            EXPECT_EQ(pageOnScreen(), "") << n;
            EXPECT_EQ(questOnScreen(), "Quest" + std::to_string(q)) << n;
            EXPECT_EQ(lastClip(), "quest" + std::to_string(q)) << n;
            // The quest must be closed before the next turn, since an open one stays on screen
            // when the page changes. Closing also starts the page's narration, so the check for
            // the quest's clip comes first.
            book->DestroyGameSceneOne();
            h.frames(1);
        } else {
            EXPECT_EQ(pageOnScreen(), "Page" + std::to_string(n)) << n;
            EXPECT_EQ(lastClip(), "page" + std::to_string(n)) << n;
        }
        EXPECT_EQ(label("PageText"), "text" + std::to_string(n)) << n;
        EXPECT_EQ(label("PageNumber"), std::to_string(n));
    }
    EXPECT_EQ(h.get("TextFrame").anchoredPosition().y, -450);

    turnTo(63);
    EXPECT_EQ(pageOnScreen(), "Page63");
    EXPECT_EQ(h.get("FinalTxt").get<TextLabel>()->text, "Ariel and Erik finally lived happily ever after in peace and joy!");
    EXPECT_EQ(label("PageText"), "text63");
    EXPECT_EQ(lastClip(), "page63");

    // Counted after page 63 has spoken. Pages 64 and 65 lie past the clips and must add nothing;
    // page 65 lies past the texts as well, so text64 stays in the label.
    const size_t plays = h.playedClips().size();
    turnTo(64);
    EXPECT_EQ(pageOnScreen(), "");
    EXPECT_EQ(label("PageText"), "text64");
    turnTo(65);
    EXPECT_EQ(label("PageText"), "text64");
    EXPECT_EQ(h.playedClips().size(), plays);
}

TEST_F(FadeControlTest, ASecondTapWithinThePauseIsIgnored) {
    fullStory();
    start();
    h.seconds(1.6f);
    h.tap("Forward");
    EXPECT_EQ(book->sceneCount, 2);
    // One second after the accepted tap the button still rests. The next tap comes 1.6 s after the
    // accepted one but only 0.6 s after the ignored one, and counts: an ignored tap does not
    // lengthen the pause.
    h.seconds(1.0f);
    h.tap("Forward");
    EXPECT_EQ(book->sceneCount, 2);
    h.seconds(0.6f);
    h.tap("Forward");
    EXPECT_EQ(book->sceneCount, 3);
    EXPECT_TRUE(h.log().contains("3"));
}

TEST_F(FadeControlTest, BackFromPageOneShowsNothingAndPageOneFadesInAgain) {
    fullStory();
    start();
    // The start shows page 1 at full strength; coming forward to it from page 0 fades it in, as
    // checked further down.
    EXPECT_FLOAT_EQ(pageAlpha(), 1);
    book->SceneNumMinus();
    h.frames(1);
    EXPECT_EQ(book->sceneCount, 0);
    EXPECT_EQ(pageOnScreen(), "");
    // A count below zero, however it came about, is brought back to 0 within a frame, so the next
    // step forward lands on page 1 and not on -2.
    book->sceneCount = -3;
    h.frames(1);
    EXPECT_EQ(book->sceneCount, 0);

    book->SceneNumPlus();
    EXPECT_EQ(pageOnScreen(), "Page1");
    EXPECT_FLOAT_EQ(pageAlpha(), 0);
    // The fade waits before it rises: after 1 s the page is still transparent, after 2.05 s it is
    // fully there.
    h.seconds(1.0f);
    EXPECT_NEAR(pageAlpha(), 0, 1e-3);
    h.seconds(1.05f);
    EXPECT_FLOAT_EQ(pageAlpha(), 1);
}

TEST_F(FadeControlTest, ShortListsStopThePageAtTheMissingStep) {
    // Three pictures, two texts and one clip, so that pages 2, 3 and 4 each fail one step earlier
    // than the page before. A turn takes picture, text and clip in this order and ends at the
    // first that is missing.
    book->sceneToSpawn = pageTemplates(3);
    book->SceneParagraphs = texts("text", 2);
    book->sceneAudioClips = clips("page", 1);
    start();
    turnTo(2);  // no clip: page and text in silence
    EXPECT_EQ(pageOnScreen(), "Page2");
    EXPECT_EQ(label("PageText"), "text2");
    EXPECT_EQ(h.playedClips(), std::vector<std::string>{"page1"});
    turnTo(3);  // no text: the page, the old text, nothing played
    EXPECT_EQ(pageOnScreen(), "Page3");
    EXPECT_EQ(label("PageText"), "text2");
    turnTo(4);  // no template: nothing
    // The old page leaves during the next frame, so without this frame Page3 could still be found.
    h.frames(1);
    EXPECT_EQ(pageOnScreen(), "");
    EXPECT_EQ(label("PageText"), "text2");
    EXPECT_EQ(h.playedClips().size(), 1u);
    // The failed turns leave nothing behind: page 1 comes back with its picture and plays its clip
    // a second time.
    turnTo(1);
    EXPECT_EQ(pageOnScreen(), "Page1");
    EXPECT_EQ(h.playedClips().size(), 2u);
}

TEST_F(FadeControlTest, EndButtonArrangements) {
    struct Case {
        int story;
        std::vector<int> pages;  // turned in this order
        float fwd, end, exit;    // after the last, once the slides are over
    };
    // The end arrangement (-300, 0, 300) comes at page 60 in story 2, at page 50 in story 5 and at
    // page 63 in story 1. Turning back by one page, as in {5, {50, 49}}, must restore 20, 500 and
    // -20. Story 1 at pages 50 and 60 shows that the early endings depend on the story number.
    const Case cases[] = {
        {2, {58, 59}, 20, 500, -20}, {2, {59, 60}, -300, 0, 300}, {2, {60, 59}, 20, 500, -20},
        {5, {49, 50}, -300, 0, 300}, {5, {50, 49}, 20, 500, -20}, {1, {59, 60}, 20, 500, -20},
        {1, {49, 50}, 20, 500, -20}, {1, {62, 63}, -300, 0, 300}, {1, {63, 62}, 20, 500, -20},
    };
    fullStory();
    start();
    h.frames(1);
    for (const Case& c : cases) {
        UIManager::storyIndex = c.story;
        // Each case begins from the start arrangement, or buttons left moved by the previous case
        // could satisfy this one. Setting the count to 1 makes the step back land on 0 from
        // wherever the last case stopped.
        book->sceneCount = 1;
        book->SceneNumMinus();  // back to the start arrangement's page 0
        turnTo(1);
        for (int p : c.pages) {
            turnTo(p);
            // Longer than a slide takes, so the positions read below are resting ones and no slide
            // runs on into the next turn.
            h.seconds(1.1f);
        }
        const std::string what = "story " + std::to_string(c.story) + " page " + std::to_string(c.pages.back());
        EXPECT_FLOAT_EQ(y("Forward"), c.fwd) << what;
        EXPECT_NEAR(y("End"), c.end, 1e-3) << what;
        EXPECT_FLOAT_EQ(y("Exit"), c.exit) << what;
    }
}

TEST_F(FadeControlTest, ClosingSentenceByLanguage) {
    const char* expected[] = {
        "Ariel and Erik finally lived happily ever after in peace and joy!",
        "Arielle und Erik lebten  glücklich und ruhig bis zum Ende ihres Lebens. ",
        "¡Ariel y Eric, finalmente, en paz y alegría, vivieron hasta el final de su vida! ",
        "Ariela i Erik konačno su u miru i veselju živjeli sretno do kraja života! ",
        "Ariel és Erik békés, boldog életet éltek.",
    };
    fullStory();
    // Language 6 is one past the list and must give an empty sentence. The comparison with 5 also
    // keeps the lookup inside the array: language 5 reads index 4, the last.
    for (int language = 1; language <= 6; ++language) {
        LanguageManager::languageIndex = language;
        turnTo(63);
        auto* final = h.get("FinalTxt").get<TextLabel>();
        // The label found by name must be the one the controller holds, or the sentence could be
        // written to a label that is not on screen.
        EXPECT_EQ(final, book->FinalTxt->get<TextLabel>());
        EXPECT_EQ(final->text, language <= 5 ? expected[language - 1] : "") << language;
        // Leaves the last page and lets a frame pass, so that the next language enters it anew and
        // the sentence is written again.
        turnTo(62);
        h.frames(1);
    }
}

TEST_F(FadeControlTest, TheFallbackNameIsGivenOnlyWhenNoneWasEntered) {
    EXPECT_EQ(UIManager::pName, std::optional<std::string>("FgbphkhHwrbq7"));
    // An optional that holds an empty text still holds a value. The name is static, so the
    // controller in the second harness sees this value and must leave it as it is.
    UIManager::pName = "";
    Harness other;
    other.scene(storyScene("FadeControl"));
    EXPECT_EQ(UIManager::pName, std::optional<std::string>(""));
}

TEST_F(FadeControlTest, AuthoredQuestTemplatesStartTransparent) {
    auto quests = questTemplates(2);
    // A controller that starts inactive is created when it is first shown.
    Harness fresh;
    auto roots = fresh.scene(fx::objects({fx::Obj("Holder").inactive().with("FadeControl")}));
    auto* inactive = roots[0]->get<FadeControl>();
    // The list and the flag are set while the holder is inactive, so they are in place when the
    // controller starts. Starting must then make the templates themselves transparent and clear a
    // win flag that was already set.
    inactive->gameSceneToSpawn = quests;
    inactive->isWinConditionSet = true;
    roots[0]->setActive(true);
    EXPECT_FLOAT_EQ(quests[0]->root->get<WidgetGroup>()->alpha, 0);
    EXPECT_FLOAT_EQ(quests[1]->root->get<WidgetGroup>()->alpha, 0);
    EXPECT_FALSE(inactive->isWinConditionSet);
}

// ---- list filling

namespace fs = std::filesystem;

// Writes 800 silent samples, mono, 16 bits at 8000 a second: 1600 bytes or 0.1 s of sound. The
// size after RIFF is 36 + 1600 = 1636, the file's length without its first eight bytes.
void writeWav(const fs::path& file) {
    fs::create_directories(file.parent_path());
    const uint32_t rate = 8000, samples = 800, bytes = samples * 2;
    std::ofstream f(file, std::ios::binary);
    // Copies the number as it lies in memory, which matches the little-endian WAV format on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    const std::string silence(bytes, '\0');
    f.write(silence.data(), bytes);
}

void writeTemplate(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << fx::objects({fx::page("T")});
}

// Every folder the two stories name, with one asset in each.
fs::path storyFolders(const fs::path& root) {
    // The folders are not symmetrical. The first story has one picture folder for its five
    // languages, and the second has voices in three languages but quests in two, so some of the
    // cases below must fall back to another language's folder.
    for (const char* f : {"_scenes/_lm_s_eng", "_scenes/_c_s"}) writeTemplate(root / f / "001.json");
    for (const char* lang : {"eng", "ger", "esp", "cro", "hun"}) {
        writeWav(root / fmt::format("_vos/_s_vo/lm_s_vo_{}/001.wav", lang));
        writeWav(root / fmt::format("_vos/_q_vo/lm_q_vo_{}/00.wav", lang));
        for (const char* age : {"3-4", "5-7"}) writeTemplate(root / fmt::format("_quest_game_scenes/lm_q_({})_{}/01.json", age, lang));
    }
    for (const char* lang : {"eng", "cro", "hun"}) {
        writeWav(root / fmt::format("_vos/_s_vo/c_s_vo_{}/001.wav", lang));
        writeWav(root / fmt::format("_vos/_q_vo/c_q_vo_{}/00.wav", lang));
    }
    for (const char* lang : {"eng", "cro"}) writeTemplate(root / fmt::format("_quest_game_scenes/c_q_(3-4)_{}/01.json", lang));
    return root;
}

// Reduces a list to the folder of its first entry, or "-" when it is empty. Keys are cut at the
// last backslash, so "_scenes\\_c_s\\001.json" gives "_scenes\\_c_s", though the files were
// written with forward slashes.
std::string folderOf(const std::vector<std::shared_ptr<AudioClip>>& list) {
    return list.empty() ? "-" : list[0]->key.substr(0, list[0]->key.rfind('\\'));
}
std::string folderOf(const std::vector<std::shared_ptr<Template>>& list) {
    return list.empty() ? "-" : list[0]->key.substr(0, list[0]->key.rfind('\\'));
}

// Ages 1 and 2 take the (3-4) quests and ages 3 and 4 the (5-7) ones in the first story, except in
// Hungarian, where age 3 still gets (3-4) although a (5-7) folder exists. The second story uses
// (3-4) at each age tried. German and Spanish fall back to English there, and Hungarian does so
// for the quests alone.
TEST(FadeControlLists, ByStoryLanguageAndAgeGroup) {
    struct Case {
        bool cinderella;
        // debugAge stands in when the age is 0, and is then written back as the age: 0 with 3 ends
        // as 3. The second story does not use it, so there the age stays 0 and the quest lists
        // stay empty.
        int language, age, debugAge;
        const char *pages, *narration, *instructions, *quests;
        int ageAfter;
    };
    // clang-format off
    const Case cases[] = {
        {false, 1, 1, 0, "_scenes\\_lm_s_eng", "_vos\\_s_vo\\lm_s_vo_eng", "_vos\\_q_vo\\lm_q_vo_eng", "_quest_game_scenes\\lm_q_(3-4)_eng", 1},
        {false, 2, 3, 0, "_scenes\\_lm_s_eng", "_vos\\_s_vo\\lm_s_vo_ger", "_vos\\_q_vo\\lm_q_vo_ger", "_quest_game_scenes\\lm_q_(5-7)_ger", 3},
        {false, 3, 4, 0, "_scenes\\_lm_s_eng", "_vos\\_s_vo\\lm_s_vo_esp", "_vos\\_q_vo\\lm_q_vo_esp", "_quest_game_scenes\\lm_q_(5-7)_esp", 4},
        {false, 4, 2, 0, "_scenes\\_lm_s_eng", "_vos\\_s_vo\\lm_s_vo_cro", "_vos\\_q_vo\\lm_q_vo_cro", "_quest_game_scenes\\lm_q_(3-4)_cro", 2},
        {false, 5, 3, 0, "_scenes\\_lm_s_eng", "_vos\\_s_vo\\lm_s_vo_hun", "_vos\\_q_vo\\lm_q_vo_hun", "_quest_game_scenes\\lm_q_(3-4)_hun", 3},
        {false, 1, 0, 3, "_scenes\\_lm_s_eng", "_vos\\_s_vo\\lm_s_vo_eng", "_vos\\_q_vo\\lm_q_vo_eng", "_quest_game_scenes\\lm_q_(5-7)_eng", 3},
        {false, 1, 0, 0, "_scenes\\_lm_s_eng", "_vos\\_s_vo\\lm_s_vo_eng", "-", "-", 0},
        {false, 6, 1, 0, "-", "-", "-", "-", 1},
        {true, 1, 1, 3, "_scenes\\_c_s", "_vos\\_s_vo\\c_s_vo_eng", "_vos\\_q_vo\\c_q_vo_eng", "_quest_game_scenes\\c_q_(3-4)_eng", 1},
        {true, 2, 4, 0, "_scenes\\_c_s", "_vos\\_s_vo\\c_s_vo_eng", "_vos\\_q_vo\\c_q_vo_eng", "_quest_game_scenes\\c_q_(3-4)_eng", 4},
        {true, 3, 2, 0, "_scenes\\_c_s", "_vos\\_s_vo\\c_s_vo_eng", "_vos\\_q_vo\\c_q_vo_eng", "_quest_game_scenes\\c_q_(3-4)_eng", 2},
        {true, 4, 3, 0, "_scenes\\_c_s", "_vos\\_s_vo\\c_s_vo_cro", "_vos\\_q_vo\\c_q_vo_cro", "_quest_game_scenes\\c_q_(3-4)_cro", 3},
        {true, 5, 1, 0, "_scenes\\_c_s", "_vos\\_s_vo\\c_s_vo_hun", "_vos\\_q_vo\\c_q_vo_hun", "_quest_game_scenes\\c_q_(3-4)_eng", 1},
        {true, 1, 0, 3, "_scenes\\_c_s", "_vos\\_s_vo\\c_s_vo_eng", "-", "-", 0},
    };
    // clang-format on
    TempDir content;
    HarnessOptions options;
    options.contentRoots = {storyFolders(content.path())};
    for (const Case& c : cases) {
        // Language and age are static and would carry over from the previous case. They are set
        // after this reset, which would otherwise wipe them, and before the scene is opened.
        resetGlobalState();
        Harness h(options);
        LanguageManager::languageIndex = c.language;
        UIManager::ageIndex = c.age;
        h.scene(storyScene("FadeControl"));
        auto* book = h.get("FlipPagesBook").get<FadeControl>();
        book->debugAgeIndex = c.debugAge;
        h.frames(1);
        c.cinderella ? book->populateCScenesArray() : book->populateScenesArray();
        const std::string what = fmt::format("{} language {} age {}", c.cinderella ? "Cinderella" : "Little Mermaid",
                                             c.language, c.age);
        EXPECT_EQ(folderOf(book->sceneToSpawn), c.pages) << what;
        EXPECT_EQ(folderOf(book->sceneAudioClips), c.narration) << what;
        EXPECT_EQ(folderOf(book->gameSceneAudioClips), c.instructions) << what;
        EXPECT_EQ(folderOf(book->gameSceneToSpawn), c.quests) << what;
        EXPECT_EQ(UIManager::ageIndex, c.ageAfter) << what;
        EXPECT_TRUE(h.log().contains("pressed")) << what;
        EXPECT_TRUE(h.log().contains(fmt::format("age index is {}", c.ageAfter))) << what;
        // Filling the lists also shrinks the start button away, without a press.
        h.seconds(0.25f);
        EXPECT_NEAR(h.get("Start").localScale().x, 0, 1e-4) << what;
    }
}

// One file lost from a folder that the build listed: only its own page loses it.
TEST(FadeControlLists, AMissingOrBrokenFileEmptiesOnlyItsOwnPage) {
    TempDir content;
    const fs::path pages = content.path() / "_scenes/_lm_s_eng", narration = content.path() / "_vos/_s_vo/lm_s_vo_eng";
    fs::create_directories(pages);
    // The listing names three pages, so a file that can't be used keeps its place in the list. If
    // the list closed up instead, page 3 would show under number 2.
    std::ofstream(pages / ".files") << "001.json\n002.json\n003.json\n";
    for (int k : {1, 3}) std::ofstream(pages / fmt::format("00{}.json", k)) << fx::objects({fx::page(fmt::format("Page{}", k))});
    // Cut off in the middle of the array: the file is there but can't be parsed. The missing case
    // is 001.wav, which its listing names and nothing writes.
    std::ofstream(pages / "002.json") << "{\"objects\": [";
    writeWav(narration / "002.wav");
    writeWav(narration / "003.wav");
    std::ofstream(narration / ".files") << "001.wav\n002.wav\n003.wav\n";

    resetGlobalState();
    HarnessOptions options;
    options.contentRoots = {content.path()};
    Harness h(options);
    h.scene(storyScene("FadeControl"));
    auto* book = h.get("FlipPagesBook").get<FadeControl>();
    book->SceneParagraphs = {"text1", "text2", "text3"};
    h.frames(1);
    book->populateScenesArray();
    // Filled a second time to show that the two faults are not reported again; the counts at the
    // end must still be 1 each.
    book->populateScenesArray();
    h.get("Start").get<ScaleTween>()->OnButtonPressed();
    auto onScreen = [&] {
        Object* page = h.world().findWithTag("SceneCanvas");
        return page ? page->name() : "";
    };
    auto text = [&] { return h.get("PageText").get<TextLabel>()->text; };
    const std::string clip = "_vos\\_s_vo\\lm_s_vo_eng\\";

    EXPECT_EQ(onScreen(), "Page1");
    EXPECT_EQ(text(), "text1");
    EXPECT_TRUE(h.playedClips().empty());  // page 1 in silence
    book->sceneCount = 1;
    book->SceneNumPlus();
    // Page1 is taken away during this frame. With no picture to replace it, the screen is then
    // empty.
    h.frames(1);
    EXPECT_EQ(onScreen(), "");  // page 2 without its picture, with its text and clip
    EXPECT_EQ(text(), "text2");
    EXPECT_EQ(h.playedClips(), std::vector<std::string>{clip + "002.wav"});
    book->SceneNumPlus();
    EXPECT_EQ(onScreen(), "Page3");
    EXPECT_EQ(text(), "text3");
    EXPECT_EQ(h.playedClips().back(), clip + "003.wav");

    // Lines are matched by the full path of the file, so other messages about the folder don't
    // count.
    size_t missing = 0, broken = 0;
    for (const auto& line : h.log().lines()) {
        missing += line.text.find((narration / "001.wav").string()) != std::string::npos;
        broken += line.text.find((pages / "002.json").string()) != std::string::npos;
    }
    EXPECT_EQ(missing, 1u);
    EXPECT_EQ(broken, 1u);
}

// ---- quests

TEST_F(FadeControlTest, OpeningAQuestWritesTheNameAndSlidesThePanelsIn) {
    fullStory();
    // The spaces round the name are trimmed and nothing is put between name and goal, hence
    // "Annagoal0".
    UIManager::pName = "  Anna ";
    turnTo(5);
    turnTo(6);
    EXPECT_EQ(pageOnScreen(), "");
    EXPECT_EQ(questOnScreen(), "Quest0");
    EXPECT_EQ(label("Instruction"), "Annagoal0");
    EXPECT_EQ(label("PageText"), "text6");
    EXPECT_EQ(lastClip(), "quest0");
    EXPECT_TRUE(timer()->enabled());
    // The panel, the timer and its background are in place after 1.05 s; the close button arrives
    // up to a second later. At 2.05 s the timer reads 00:02, so it has counted since the quest
    // opened and did not wait for the slides.
    h.seconds(1.05f);
    EXPECT_FLOAT_EQ(y("QuestPanel"), 0);
    EXPECT_FLOAT_EQ(y("Timer"), 0);
    EXPECT_FLOAT_EQ(y("TimerBG"), 0);
    h.seconds(1.0f);
    EXPECT_NEAR(y("Close"), 0, 1e-3);
    EXPECT_EQ(label("TimerText"), "00:02");

    // Another quest, the name gone: the comma leads.
    book->DestroyGameSceneOne();
    h.frames(1);
    UIManager::pName = "";
    turnTo(13);
    EXPECT_EQ(label("Instruction"), ",goal1");
    EXPECT_EQ(questOnScreen(), "Quest1");
}

TEST_F(FadeControlTest, OpeningAQuestSaysTheSpokenNameRightBeforeTheInstruction) {
    fullStory();
    UIManager::pName = " Anna ";
    LanguageManager::languageIndex = 4;
    spokenName::makeClips(h.dataDir(), "Anna");
    // Fetched beforehand because its length says when the instruction must begin. Clips have to be
    // made first, or there would be nothing to find.
    const auto name = spokenName::clip(h.world(), "Anna", 4);
    ASSERT_NE(name, nullptr);
    turnTo(5);
    // Drops the narration of page 5 from the record, so that exactly the name and the instruction
    // remain to be compared.
    h.audio().clear();
    const double opened = h.audio().time();
    turnTo(6);
    EXPECT_EQ(label("Instruction"), "Annagoal0");
    EXPECT_EQ(book->aS->clip->key, "quest0");
    // The instruction's source already counts as playing while the name is being said, although
    // its sound is recorded as starting later, at the opening time plus the length of the name.
    EXPECT_TRUE(book->aS->isPlaying());
    h.seconds(static_cast<float>(name->length) + 0.1f);
    const auto& played = h.audio().played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, name->key);
    EXPECT_EQ(played[0].source, "SpokenName");
    EXPECT_DOUBLE_EQ(played[0].at, opened);
    EXPECT_EQ(played[1].clip, "quest0");
    EXPECT_EQ(played[1].source, book->aS->object().name());
    EXPECT_NEAR(played[1].at, opened + name->length, 1e-5);
}

TEST_F(FadeControlTest, WithoutAClipOfTheNameTheInstructionPlaysAlone) {
    fullStory();
    spokenName::makeClips(h.dataDir(), "Anna");
    struct Case {
        const char* name;
        int language;
        const char* why;
    };
    const Case cases[] = {
        {"", 1, "an empty name is not spoken"},
        {"Luka", 1, "the clips say another name"},
        {"Anna", 0, "no language yet"},
        {FadeControl::kFallbackName, 1, "no name was ever saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        UIManager::pName = c.name;
        LanguageManager::languageIndex = c.language;
        // Going back to page 5 makes the next turn open the quest afresh. The record is cleared
        // after it, since page 5 speaks too.
        turnTo(5);
        h.audio().clear();
        turnTo(6);
        h.seconds(2.5f);
        EXPECT_EQ(h.playedClips(), std::vector<std::string>{"quest0"});
        // The quest is closed before the next case, and two frames let it go, so no open quest is
        // carried over.
        book->DestroyGameSceneOne();
        h.frames(2);
    }
}

TEST_F(FadeControlTest, ClosingTheQuestWhileTheNameIsSaidCutsTheInstructionToo) {
    fullStory();
    UIManager::pName = "Anna";
    spokenName::makeClips(h.dataDir(), "Anna");
    const auto name = spokenName::clip(h.world(), "Anna", 1);
    ASSERT_NE(name, nullptr);
    turnTo(6);
    // Two frames are far less than the name takes, so the close comes while it is still being
    // said.
    h.frames(2);
    book->DestroyGameSceneOne();
    EXPECT_FALSE(h.get("SpokenName").get<AudioSource>()->isPlaying());
    // Long enough for a waiting instruction to have started. The record holds the name and then
    // the page's narration, so quest0 was dropped before it made a sound.
    h.seconds(3);
    EXPECT_EQ(h.playedClips(), (std::vector<std::string>{name->key, "page6"}));
}

TEST_F(FadeControlTest, OutOfSightTheQuestTimerAndTheInstructionHold) {
    fullStory();
    turnTo(6);
    // The timer and the 2 s instruction have both run 1.1 s when the engine is hidden. The ten
    // hidden seconds must not count, so one more second brings both to 2.1 s: 00:02 on the timer,
    // and the instruction over.
    h.seconds(1.1f);
    h.engine().setHidden(true);
    h.seconds(10);
    EXPECT_EQ(label("TimerText"), "00:01");
    EXPECT_NEAR(timer()->timePast, 1.1f, 1e-3);
    EXPECT_TRUE(book->aS->isPlaying());
    h.engine().setHidden(false);
    h.seconds(1.0f);
    EXPECT_EQ(label("TimerText"), "00:02");
    // The instruction (2 s) said to its end once, not again from its start.
    EXPECT_FALSE(book->aS->isPlaying());
    EXPECT_EQ(h.playedClips(), std::vector<std::string>{"quest0"});
}

TEST_F(FadeControlTest, AWinShowsOnePromptFreezesTheTimerAndContinueBringsThePageBack) {
    fullStory();
    // Set on the template before the turn, so that the quest opened from it wins after 3 s.
    book->gameSceneToSpawn[0]->root->get<TestQuest>()->winAfter = 3;
    auto* cheer = book->winPromptCarrier->add<AudioSource>();
    // The sound plays when the prompt becomes active, so a single cheer1 in the record proves that
    // the prompt was shown once and not again in later frames.
    cheer->playOnAwake = true;
    cheer->clip = clips("cheer", 1)[0];
    turnTo(6);
    h.seconds(3.0f);
    EXPECT_EQ(object("WinPrompt"), nullptr);
    h.seconds(0.2f);
    EXPECT_NE(object("WinPrompt"), nullptr);
    EXPECT_FALSE(timer()->enabled());
    const std::string frozen = label("TimerText");
    h.seconds(2);
    EXPECT_EQ(label("TimerText"), frozen);
    const auto played = h.playedClips();
    EXPECT_EQ(std::count(played.begin(), played.end(), "cheer1"), 1);

    // The narration, the flag and the quest change within the call. The prompt, the page and the
    // timer's reset are checked a frame later, and the page then fades in while the panels slide
    // back out to 400.
    book->DestroyGameSceneAfterWin();
    EXPECT_EQ(lastClip(), "page6");
    EXPECT_FALSE(book->isWinConditionSet);
    EXPECT_EQ(questOnScreen(), "");
    h.frames(1);
    EXPECT_EQ(object("WinPrompt"), nullptr);
    EXPECT_EQ(pageOnScreen(), "Page6");
    EXPECT_FLOAT_EQ(pageAlpha(), 0);
    EXPECT_FLOAT_EQ(timer()->timePast, 0);
    h.seconds(1.4f);
    EXPECT_FLOAT_EQ(pageAlpha(), 1);
    for (const char* panel : {"QuestPanel", "Timer", "TimerBG", "Close"}) EXPECT_FLOAT_EQ(y(panel), 400) << panel;
    EXPECT_EQ(label("PageText"), "text6");
}

TEST_F(FadeControlTest, PlayAgainSpawnsAFreshQuestAfterATenthAndRestartsTheTimer) {
    fullStory();
    turnTo(21);
    h.seconds(5);
    // Set by hand, so the test does not depend on the quest reaching its own win.
    book->isWinConditionSet = true;
    h.frames(1);
    EXPECT_NE(object("WinPrompt"), nullptr);
    // Playing again must neither repeat the instruction's clip nor rewrite its text, so both are
    // noted before the reload.
    const size_t plays = h.playedClips().size();
    const std::string instruction = label("Instruction");

    book->ReloadGameSceneAfterWin();
    EXPECT_EQ(questOnScreen(), "");
    EXPECT_TRUE(timer()->enabled());
    EXPECT_FLOAT_EQ(timer()->timePast, 0);
    // A frame is a thirtieth of a second: two frames are 0.067 s, short of the tenth, and four are
    // 0.133 s, just past it.
    h.frames(2);
    EXPECT_EQ(questOnScreen(), "");
    h.frames(2);
    EXPECT_EQ(questOnScreen(), "Quest3");
    EXPECT_EQ(object("WinPrompt"), nullptr);
    EXPECT_EQ(label("Instruction"), instruction);
    EXPECT_EQ(h.playedClips().size(), plays);
    h.seconds(1.1f);
    EXPECT_EQ(label("TimerText"), "00:01");
    EXPECT_FLOAT_EQ(y("QuestPanel"), 0);

    // Reload rows for pages without a quest of their own spawn only what the list holds.
    book->sceneCount = 64;
    book->ReloadGameSceneAfterWin();
    h.seconds(0.2f);
    EXPECT_EQ(questOnScreen(), "");
}

TEST_F(FadeControlTest, CloseBringsThePageBackAndUndoesALateWin) {
    fullStory();
    turnTo(13);
    h.seconds(2.5f);
    book->DestroyGameSceneOne();
    EXPECT_EQ(lastClip(), "page13");
    // A win sequence of the quest that fires within the tenth after the close is undone.
    book->isWinConditionSet = true;
    h.frames(1);
    EXPECT_EQ(questOnScreen(), "");
    EXPECT_EQ(pageOnScreen(), "Page13");
    EXPECT_FLOAT_EQ(pageAlpha(), 0);
    // Carries the time past the tenth at which the close clears the flag once more. The frame
    // after it lets the prompt follow the flag.
    h.seconds(0.2f);
    EXPECT_FALSE(book->isWinConditionSet);
    h.frames(1);
    EXPECT_EQ(object("WinPrompt"), nullptr);
    EXPECT_FALSE(timer()->enabled());
    EXPECT_FLOAT_EQ(timer()->timePast, 0);
    EXPECT_EQ(label("PageText"), "text13");
    EXPECT_TRUE(h.log().contains("True"));

    // The close button rests for a second.
    EXPECT_FALSE(book->destroyGameScenesButton->get<Button>()->enabled());
    h.seconds(0.9f);
    EXPECT_TRUE(book->destroyGameScenesButton->get<Button>()->enabled());
    h.seconds(1.2f);
    EXPECT_FLOAT_EQ(pageAlpha(), 1);
}

TEST_F(FadeControlTest, AQuestListTooShortStopsTheOpeningAtTheMissingStep) {
    fullStory();
    // Two goals leave goal0 and goal1, so quest 2 has no written instruction, while the three
    // templates still include its own. The quest stays away because the opening ends at the
    // missing text, not because its template is gone.
    book->QuestGoalsParagraph.resize(2);
    book->gameSceneToSpawn.resize(3);
    turnTo(17);
    turnTo(18);  // quest 2: no written instruction
    EXPECT_EQ(lastClip(), "quest2");
    EXPECT_EQ(questOnScreen(), "");
    // The quest page shows its own text, not that of page 17.
    EXPECT_EQ(label("PageText"), "text18");
    EXPECT_FALSE(timer()->enabled());
    h.seconds(1.1f);
    // The panel slid in and the clip was played, but the timer stayed out at 400: these two steps
    // come before the missing text, the quest and its timer after it.
    EXPECT_FLOAT_EQ(y("QuestPanel"), 0);
    EXPECT_FLOAT_EQ(y("Timer"), 400);
    // Closing still brings the page back.
    book->DestroyGameSceneOne();
    h.frames(1);
    EXPECT_EQ(pageOnScreen(), "Page18");
    // Turning on while a quest is open leaves it open.
    turnTo(13);
    h.frames(1);
    turnTo(14);
    EXPECT_EQ(questOnScreen(), "Quest1");
    EXPECT_EQ(pageOnScreen(), "Page14");
}

TEST_F(FadeControlTest, TheWinPromptFollowsTheFlag) {
    book->isWinConditionSet = true;
    // Switched on first, so that its being off afterwards is the work of the flag. Clearing the
    // flag hides the prompt but does not start the timer again.
    timer()->setEnabled(true);
    h.frames(1);
    EXPECT_NE(object("WinPrompt"), nullptr);
    EXPECT_FALSE(timer()->enabled());
    book->isWinConditionSet = false;
    h.frames(1);
    EXPECT_EQ(object("WinPrompt"), nullptr);
    EXPECT_FALSE(timer()->enabled());
}

TEST_F(FadeControlTest, LeavingTheStory) {
    // This way out is tried first, since the other sets the static flag and would hide a wrong
    // value here.
    book->BackToLittleStorySelection();
    EXPECT_FALSE(UIManager::isTheStoryFinished);
    book->ExitCurrentStoryAndReturnToSuggestedUI();
    EXPECT_TRUE(UIManager::isTheStoryFinished);
}

// ---- the quest timer

// The sentence being read is highlighted from the clip's timings, while the page's own clip
// plays; a page without timings, or with timings of another text, shows its text plain.
TEST_F(FadeControlTest, TheSentenceBeingReadIsHighlighted) {
    test::TempDir dir;
    const std::string read = "One fish swam. Two crabs laughed.";
    book->sceneToSpawn = pageTemplates(3);
    book->SceneParagraphs = {read, "No timings here.", "Timings of another text."};
    book->sceneAudioClips = clips("page", 3);
    for (int k = 0; k < 3; ++k) {
        // The timings are looked for beside the clip, under a dot and the clip's name without its
        // ending: 001.ogg goes with .001.timings. Page 2 has no such file.
        book->sceneAudioClips[k]->path = (dir.path() / fmt::format("00{}.ogg", k + 1)).string();
        book->sceneAudioClips[k]->length = 6;
    }
    // The first line gives the length of the text, 33 here, and the others a start in seconds with
    // the begin and end of a sentence. The end is exclusive: 0 to 14 is "One fish swam." and 15 to
    // 33 is "Two crabs laughed.", with the space between them in neither.
    test::writeFile(dir.path() / ".001.timings",
                    fmt::format("text {}\n0.200 0 14\n3.000 15 {}\n", read.size(), read.size()));
    // Its text length of 9 does not match the 24 characters of page 3, so these timings must be
    // ignored.
    test::writeFile(dir.path() / ".003.timings", "text 9\n0.200 0 9\n");
    auto& text = *h.get("PageText").get<TextLabel>();
    text.highlightColor = {1, 0, 0, 1};
    const auto highlighted = [&] {
        return text.text.substr(text.highlightBegin, text.highlightEnd - text.highlightBegin);
    };

    start();
    EXPECT_EQ(highlighted(), "");
    struct Moment {
        float until;  // seconds since the page was turned
        const char* sentence;
    };
    // The moments lie on both sides of the starts at 0.2 s and 3.0 s and of the clip's end at 6 s.
    // Each wait is the difference from the last moment: 2.9 after 0.3 lets 2.6 s pass.
    const Moment moments[] = {{0.1f, ""}, {0.3f, "One fish swam."}, {2.9f, "One fish swam."},
                              {3.1f, "Two crabs laughed."}, {5.9f, "Two crabs laughed."}, {6.3f, ""}};
    float now = 0;
    for (const Moment& m : moments) {
        h.seconds(m.until - now);
        now = m.until;
        EXPECT_EQ(highlighted(), m.sentence) << m.until;
    }

    // Heard again: from the first sentence.
    book->ReplayPageNarration();
    // The clip had ended before the replay; half a second into it lies past 0.2 s and before 3.0
    // s, so the first sentence is lit again.
    h.seconds(0.5f);
    EXPECT_EQ(highlighted(), "One fish swam.");
    for (int page : {2, 3}) {
        turnTo(page);
        // Looks once a second for four seconds, past both start times, so a highlight that came
        // late would be caught too.
        for (int i = 0; i < 4; ++i) {
            h.seconds(1);
            EXPECT_FALSE(text.hasHighlight()) << page;
        }
    }
}

TEST(SentenceTimingsFile, DamagedTimingsAreNone) {
    EXPECT_TRUE(SentenceTimings::parse("text 20\n0.2 0 5\n1.5 6 20\n"));
    // In turn: nothing at all, a wrong first word, no sentences, starts that run backwards, an end
    // of 25 in a text of 20, an end before its begin, and a broken last line. One bad line rejects
    // the whole file, while an end equal to the length, as in the good example, is allowed.
    for (const char* damaged : {"", "txt 20\n0.2 0 5\n", "text 20\n", "text 20\n1.5 0 5\n0.2 6 20\n",
                                "text 20\n0.2 0 25\n", "text 20\n0.2 6 5\n", "text 20\n0.2 0 5\nhalf\n"})
        EXPECT_FALSE(SentenceTimings::parse(damaged)) << damaged;
}

TEST(TimerForQuests, MinutesAndSeconds) {
    // Fractions are cut off, not rounded: 59.7 s is still 00:59, and 419.99 s is 6 minutes and 59
    // seconds. Minutes don't roll over into hours, so 6000 s takes three digits.
    const std::pair<float, const char*> cases[] = {
        {0, "00:00"}, {59.7f, "00:59"}, {60, "01:00"}, {65, "01:05"}, {419.99f, "06:59"}, {6000, "100:00"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(TimerForQuests::format(seconds), text) << seconds;
}

TEST(TimerForQuests, CountsFramesOnlyWhileOn) {
    Harness h;
    h.scene(fx::objects({fx::Obj("Timer")
                             .with("TimerForQuests", {{"textModern", fx::refTo("t")}})
                             .child(fx::label("Text").id("t"))}));
    auto* timer = h.get("Timer").get<TimerForQuests>();
    // At 30 frames a second, 1791 frames are 59.7 s and nine more make exactly 60. The sum of many
    // small steps must not fall short here, or the label would still read 00:59.
    h.frames(1791);
    EXPECT_EQ(h.get("Text").get<TextLabel>()->text, "00:59");
    h.frames(9);
    EXPECT_EQ(h.get("Text").get<TextLabel>()->text, "01:00");
    // Another 540 s on top of the 60 already counted gives 600 s, or 10:00.
    h.frames(30 * 540);
    EXPECT_EQ(h.get("Text").get<TextLabel>()->text, "10:00");
    timer->setEnabled(false);
    h.seconds(5);
    EXPECT_EQ(h.get("Text").get<TextLabel>()->text, "10:00");
    // While off, the timer held its 10:00. Set back to 0 before it is switched on, it counts from
    // there: 30 frames give 00:01.
    timer->timePast = 0;
    timer->setEnabled(true);
    h.frames(30);
    EXPECT_EQ(h.get("Text").get<TextLabel>()->text, "00:01");
}

}  // namespace
}  // namespace pb::test
