// The menu scene as shipped: complete wiring, the first start, the way from the language page
// to a story through taps and typing only, the covers of every language, the intro and the
// return from a story.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/audio/AudioSource.h"
#include "localisation/MenuTexts.h"
#include "localisation/UpperCase.h"
#include "platform/core/Registry.h"
#include "platform/store/Settings.h"
#include "tests/content/ContentFixture.h"

namespace pb::test {
namespace {

// The fields of a component that the scene leaves empty: references that lead nowhere, asset
// lists shorter than five or with a gap, assets that did not load.
std::vector<std::string> emptyFields(const Component& c) {
    std::vector<std::string> out;
    for (const FieldInfo* f : c.classInfo().allFields()) {
        const std::string value = f->show(c);
        const bool reference = f->kind == "object reference" || f->kind == "component reference";
        if ((reference || f->kind == "asset") && value == "null") out.push_back(f->name);
        if (f->kind.rfind("array of asset", 0) == 0) {
            size_t count = value.empty() ? 0 : 1;
            for (char ch : value) count += ch == ',';
            if (count != 5 || value.find("null") != std::string::npos) out.push_back(f->name + " = " + value);
        }
    }
    return out;
}

TEST_F(ContentTest, MenuManagersHaveEveryFieldSet) {
    startMenu();
    for (const char* name : {"UIManager", "LanguageManager"}) {
        SCOPED_TRACE(name);
        Component* c = nullptr;
        for (const auto& comp : h.get(name).components())
            if (comp->classInfo().name == name) c = comp.get();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(emptyFields(*c), std::vector<std::string>{});
    }
}

TEST_F(ContentTest, FirstStartShowsTheLanguagePageInEnglish) {
    startMenu();
    EXPECT_TRUE(shown("LanguagePage"));
    for (const char* page : {"NamePage", "StoryListPage", "LittleMermaidPage", "SettingsPage", "SuggestedPage"})
        EXPECT_FALSE(shown(page)) << page;
    EXPECT_EQ(text("weclomeTxtOne"), "Welcome!");
    EXPECT_EQ(text("confirmTxt"), "CONTINUE!");
    EXPECT_TRUE(shown("IntroMask"));
    const auto clips = h.playedClips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "_audio\\chime.ogg"), clips.end());
    EXPECT_NE(std::find(clips.begin(), clips.end(), "_audio\\intro.ogg"), clips.end());
    expectNoErrors();
}

// A damaged or edited store: the name comes back as the name field would hold it.
TEST_F(ContentTest, AStoredNameIsCutToTheNameFieldsLimit) {
    Settings& store = h.engine().settings();
    store.setInt("LanguageEnteredCheck", 1);
    store.setInt("NameEnteredCheck", 1);
    store.setInt("LangIndexNumber", 1);
    std::string stored = "\x1b[2J";
    for (int i = 0; i < 10000; ++i) stored += "Ä";
    store.setString("PlayerName", stored);
    startMenu();
    const std::string name = "[2JÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ";
    EXPECT_EQ(UIManager::pName, name);
    EXPECT_TRUE(shown("StoryListPage"));
    EXPECT_EQ(text("helloTxt"), "Hello there " + name);
    for (const char* label : {"helloTxt", "SubSettingNameDisplay", "inputNameField", "SubSettinInputNameField"})
        EXPECT_TRUE(h.world().find(label) == nullptr || h.get(label).get<TextLabel>()->shrinkToFit) << label;
}

// A stored language the manager does not know leaves the labels as the scene has them: in
// English, with a language page that works.
TEST_F(ContentTest, AnUnknownStoredLanguageShowsAnEnglishMenu) {
    for (int stored : {0, 6, -1}) {
        SCOPED_TRACE(stored);
        SetUp();
        Harness run{contentOptions()};
        run.engine().settings().setInt("LangIndexNumber", stored);
        ASSERT_TRUE(run.engine().scenes().loadScene(0));
        run.frames(2);
        ASSERT_NE(run.world().find("LanguagePage"), nullptr);
        auto* manager = run.get("LanguageManager").get<LanguageManager>();
        for (const MenuText& row : menuTexts()) {
            const TextLabel* label = (manager->*row.field).get();
            ASSERT_NE(label, nullptr) << row.label;
            const std::string english(row.texts[0]);
            EXPECT_EQ(label->text, row.rule == TextRule::UpperCase ? upperCased(english) : english) << row.label;
        }
        run.tap("IntroMask");
        run.tap("DeutschButton");
        EXPECT_EQ(run.get("weclomeTxtOne").get<TextLabel>()->text, "Willkommen!");
        run.tap("ContinueButton");
        EXPECT_NE(run.world().find("NamePage"), nullptr);
        EXPECT_EQ(run.engine().settings().getInt("LangIndexNumber", 0), 2);
    }
}

// The intro ends with a tap on its mask, or by itself; the menu music takes over and loops.
TEST_F(ContentTest, IntroEndsByTapOrByItself) {
    for (bool tap : {true, false}) {
        SCOPED_TRACE(tap ? "tapped" : "waited");
        Harness fresh{contentOptions()};
        ASSERT_TRUE(fresh.engine().scenes().loadScene(0));
        fresh.frames(2);
        if (tap)
            fresh.tap("IntroMask");
        else
            fresh.seconds(8);
        EXPECT_EQ(fresh.world().find("IntroMask"), nullptr);
        auto* music = fresh.get("BackgroundMusic").get<AudioSource>();
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_TRUE(music->loop);
        auto* intro = fresh.world().find("IntroMusic");
        ASSERT_NE(intro, nullptr);
        EXPECT_FALSE(intro->get<AudioSource>()->isPlaying());
        // Once over, the intro stays over: the timer never ends it a second time.
        fresh.audio().clear();
        fresh.seconds(8);
        EXPECT_TRUE(fresh.audio().played().empty());
    }
}

// Language, continue, a typed name, start, a story, an age: the story of that language opens.
TEST_F(ContentTest, TapsAndTypingLeadToTheStoryScene) {
    struct Case {
        const char* language;
        const char* story;
        const char* age;
        int ageIndex;
        int buildIndex;
    };
    const Case cases[] = {
        {"EnglishButton", "LittleMermaidChoice", "lm34bButton", 1, 1},
        {"DeutschButton", "CinderellaChoice", "c45bButton", 2, 7},
        {"EspañolButton", "CinderellaChoice", "c7bButton", 4, 6},
        {"HrvatskiButton", "LittleMermaidChoice", "lm57bButton", 3, 4},
        {"MagyarButton", "LittleMermaidChoice", "lm7bButton", 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SetUp();
        Harness run{contentOptions()};
        ASSERT_TRUE(run.engine().scenes().loadScene(0));
        run.frames(1);
        run.tap("IntroMask");
        run.tap(c.language);
        run.tap("ContinueButton");
        ASSERT_NE(run.world().find("NamePage"), nullptr);
        run.tap("NameField");
        run.engine().events().typeText("  Ana ");
        run.frames(1);
        run.tap("StartButton");
        ASSERT_NE(run.world().find("StoryListPage"), nullptr);
        EXPECT_EQ(UIManager::pName, "Ana");
        run.tap(c.story);
        run.tap(c.age);
        EXPECT_EQ(UIManager::ageIndex, c.ageIndex);
        EXPECT_EQ(run.engine().scenes().activeSceneIndex(), c.buildIndex);
        for (const auto& line : run.log().lines()) EXPECT_FALSE(line.isError) << line.text;
    }
}

// After the language is confirmed, every cover shows that language's picture, and the
// pictures exist at the size the covers are drawn for.
TEST_F(ContentTest, CoversFollowTheLanguage) {
    const char* buttons[] = {"EnglishButton", "DeutschButton", "EspañolButton", "HrvatskiButton", "MagyarButton"};
    const char* codes[] = {"eng", "ger", "esp", "cro", "hun"};
    using Covers = Ref<Object> UIManager::*;
    const std::pair<Covers, const char*> covers[] = {
        {&UIManager::CoversSelectionLittleMermaid, "lm"}, {&UIManager::CoversStoryPageLittleMermaid, "lm"},
        {&UIManager::CoversSelectionCinderella, "ci"},    {&UIManager::CoversStoryPageCinderella, "ci"},
        {&UIManager::CoversFINPageCinderella, "ci"},      {&UIManager::CoversSelectionUglyD, "ud"},
        {&UIManager::CoversStoryPageUglyD, "ud"},         {&UIManager::CoversSelectionPuss, "pb"},
        {&UIManager::CoversStoryPagePuss, "pb"},          {&UIManager::CoversSelectionSnowW, "sw"},
        {&UIManager::CoversStoryPageSnowW, "sw"},
    };
    for (size_t lang = 0; lang < 5; ++lang) {
        SCOPED_TRACE(codes[lang]);
        SetUp();
        Harness run{contentOptions()};
        ASSERT_TRUE(run.engine().scenes().loadScene(0));
        run.frames(1);
        run.tap("IntroMask");
        run.tap(buttons[lang]);
        run.tap("ContinueButton");
        auto* ui = run.get("UIManager").get<UIManager>();
        ASSERT_NE(ui, nullptr);
        for (const auto& [field, story] : covers) {
            Object* o = (ui->*field).get();
            ASSERT_NE(o, nullptr);
            auto* image = o->get<Image>();
            ASSERT_TRUE(image && image->picture) << o->name();
            EXPECT_EQ(image->picture->key, std::string("_covers\\") + story + "_" + codes[lang] + ".png");
            EXPECT_TRUE(std::filesystem::exists(image->picture->path)) << image->picture->path;
            EXPECT_EQ(image->picture->width, 720);
            EXPECT_EQ(image->picture->height, 960);
        }
    }
}

// Back from a story: no second intro, one music object still playing, and the story list
// (both pages were confirmed and stored).
TEST_F(ContentTest, ReturnFromAStoryKeepsTheMusicAndSkipsTheIntro) {
    startMenu();
    h.tap("IntroMask");
    h.tap("EnglishButton");
    h.tap("ContinueButton");
    h.tap("StartButton");
    h.tap("LittleMermaidChoice");
    h.tap("lm45bButton");
    ASSERT_EQ(h.engine().scenes().activeSceneIndex(), 1);
    h.tap("ExitButton");
    ASSERT_EQ(h.engine().scenes().activeSceneIndex(), 0);
    h.frames(2);
    EXPECT_TRUE(shown("StoryListPage"));
    EXPECT_FALSE(shown("IntroMask"));
    size_t musics = 0;
    for (const auto& root : h.world().roots()) musics += root->name() == "BackgroundMusic" && !root->destroyed();
    EXPECT_EQ(musics, 1u);
    EXPECT_TRUE(h.get("BackgroundMusic").get<AudioSource>()->isPlaying());
    expectNoErrors();
}

}  // namespace
}  // namespace pb::test
