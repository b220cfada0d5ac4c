// The language manager in a small menu scene: one label object per text-table row, the main
// menu with its tap sound, a German button on a canvas.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include "localisation/LanguageManager.h"
#include "localisation/MenuTexts.h"
#include "platform/audio/AudioSource.h"
#include "shell/UIManager.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"

namespace {

using pb::test::Harness;

struct SceneOptions {
    std::set<std::string_view> unset;  // label fields the scene author left empty
    bool withMenu = true;              // the "UIManager" object and its tap sound
};

// The manager, one label object per row of the text table (all reading "authored"), the main
// menu with its tap sound, and a German button.
std::string menuScene(const SceneOptions& o = {}) {
    // Each object uses the label's name as both id and name: the manager's fields refer to the id,
    // and the tests look objects up by name.
    std::string labels;
    std::string fields = R"("debugLangIndex": {"ref": "debug"})";
    for (const MenuText& row : menuTexts()) {
        // The data notice and its link start at different sizes, so that the size step shows.
        const int size = row.label == "costumizeTxtThree" ? 28 : row.label == "GDPRHyperTxt" ? 50 : 36;
        // Doubled braces are fmt's escape for literal JSON braces; {0} is the label and {1} its
        // font size.
        labels += fmt::format(R"({{"id": "{0}", "name": "{0}", "components": [{{"type": "TextLabel", )"
                              R"("fields": {{"text": "authored", "fontSize": {1}}}}}]}},)"
                              "\n",
                              row.label, size);
        // An unset label still gets its object and only loses the reference from the manager, so a
        // test can see that its text stays "authored".
        if (!o.unset.contains(row.label)) fields += fmt::format(R"(, "{0}": {{"ref": "{0}"}})", row.label);
    }
    const std::string menu = R"(
        {"id": "tap", "name": "TapSound", "components": [{"type": "AudioSource"}]},
        {"name": "UIManager", "components": [
            {"type": "UIManager", "fields": {"tapSFX": {"ref": "tap"}, "langMan": {"ref": "lang"}}}]},)";
    const std::string canvas = R"(
        {"name": "Canvas", "rect": {"sizeDelta": [1920, 1200]}, "components": [{"type": "Canvas"}], "children": [
            {"name": "German", "rect": {"sizeDelta": [300, 120]}, "components": [{"type": "Image"}, {"type": "Button",
                "fields": {"onClick": [{"object": {"ref": "lang"}, "component": "LanguageManager",
                                        "handler": "ChangeLanguageGer"}]}}]}]})";
    // The label rows and the menu each end in a comma and the canvas does not, so the joined list
    // stays valid JSON with or without the menu.
    return R"({"objects": [
        {"id": "lang", "name": "LanguageManager", "components": [{"type": "LanguageManager", "fields": {)" +
           fields + R"(}}]},
        {"id": "debug", "name": "debug", "components": [{"type": "TextLabel"}]},
)" + labels + (o.withMenu ? menu : "") + canvas + "]}";
}

// The tests write to the statics LanguageManager::languageIndex and UIManager::pName, which
// outlive a harness, so each test begins with a reset.
struct LanguageManagerTest : ::testing::Test {
    void SetUp() override { pb::test::resetGlobalState(); }

    // The menu scene, with "LangIndexNumber" stored first when given.
    LanguageManager& load(Harness& h, std::optional<int> stored = std::nullopt, const SceneOptions& o = {}) {
        // The value has to be stored before the scene is loaded, because the manager takes its
        // language when it is created.
        if (stored) h.engine().settings().setInt("LangIndexNumber", *stored);
        h.scene(menuScene(o));
        if (o.withMenu) {
            // The scene gives the tap source no clip, so one is attached here. Its key is the name
            // that playedClips reports after a tap.
            auto clip = std::make_shared<pb::AudioClip>();
            clip->key = "tap";
            clip->length = 0.2;
            h.get("TapSound").get<pb::AudioSource>()->setClip(clip);
        }
        return *h.get("LanguageManager").get<LanguageManager>();
    }

    // Neither lookup is checked, so the name must belong to an object of the scene that has a
    // TextLabel.
    static pb::TextLabel& label(Harness& h, std::string_view name) { return *h.get(name).get<pb::TextLabel>(); }
    static std::string text(Harness& h, std::string_view name) { return label(h, name).text; }
};

TEST_F(LanguageManagerTest, WithNothingStoredTheMenuIsEnglish) {
    Harness h;
    load(h);
    EXPECT_EQ(LanguageManager::languageIndex, 1);
    // No frame has run yet, so this text was already written while the scene was being created.
    EXPECT_EQ(text(h, "weclomeTxtOne"), "Welcome!");
    h.frames(1);  // the main menu's start-up reads the absent key as 0: the refresh makes it 1
    EXPECT_EQ(LanguageManager::languageIndex, 1);
    EXPECT_EQ(text(h, "whatStoryTxt"), "What story do you want to read today?");
    EXPECT_EQ(text(h, "debug"), "1");
}

TEST_F(LanguageManagerTest, StoredLanguageIsTakenWhenCreated) {
    Harness h;
    load(h, 4);
    EXPECT_EQ(LanguageManager::languageIndex, 4);
    EXPECT_EQ(text(h, "PageTitleLabel"), "Postavke");
    h.frames(1);
    EXPECT_EQ(text(h, "debug"), "4");
    EXPECT_EQ(text(h, "SubLanguageLabel"), "Jezik");
}

TEST_F(LanguageManagerTest, ZeroBecomesEnglish) {
    Harness h;
    // A stored 0 must end the same way as no stored value at all: index 1 and English labels.
    auto& lm = load(h, 0);
    EXPECT_EQ(LanguageManager::languageIndex, 1);
    EXPECT_EQ(text(h, "SubLanguageLabel"), "Language");

    h.frames(1);
    // Hungarian goes in between so that the label differs from English, and the return to
    // "Language" below can only come from the refresh.
    lm.ChangeLanguageHun();
    EXPECT_EQ(text(h, "SubLanguageLabel"), "Nyelv");
    // Setting the static directly shows that the refresh corrects a 0 by itself, not just the code
    // that runs at creation.
    LanguageManager::languageIndex = 0;
    lm.CheckLanguageIndex();
    EXPECT_EQ(LanguageManager::languageIndex, 1);
    EXPECT_EQ(text(h, "SubLanguageLabel"), "Language");
}

TEST_F(LanguageManagerTest, OutOfRangeLanguageLeavesEveryLabel) {
    Harness h;
    // Languages run from 1 to 5. An index outside that range is kept as it is, neither clamped nor
    // turned into English, and the debug label still shows it.
    auto& lm = load(h, 9);
    h.frames(1);
    EXPECT_EQ(LanguageManager::languageIndex, 9);
    for (const MenuText& row : menuTexts()) EXPECT_EQ(text(h, row.label), "authored") << row.label;
    EXPECT_EQ(text(h, "debug"), "9");

    // Spanish puts a known text in the labels first. 6 is the first index past the end and -1 lies
    // below the start; after either one the Spanish text must still stand, which shows that labels
    // are left alone and not cleared.
    lm.ChangeLanguageEsp();
    for (int bad : {6, -1}) {
        LanguageManager::languageIndex = bad;
        lm.CheckLanguageIndex();
        EXPECT_EQ(LanguageManager::languageIndex, bad);
        EXPECT_EQ(text(h, "PageTitleLabel"), "Configuraciones");
    }
}

TEST_F(LanguageManagerTest, LanguageButtonChangesEveryLabelAtOnceWithoutStoringIt) {
    Harness h;
    load(h);
    h.frames(1);
    // The tap goes through the button's onClick entry in the scene, so this also covers finding
    // the handler by its name.
    h.tap("German");
    EXPECT_EQ(LanguageManager::languageIndex, 2);
    EXPECT_EQ(h.playedClips(), (std::vector<std::string>{"tap"}));
    EXPECT_EQ(text(h, "debug"), "2");
    for (const MenuText& row : menuTexts()) {
        // Rows with another rule are changed on their way to the label, so they would not equal
        // the table text; some are checked by hand below. texts counts from 0, so German, language
        // 2, is texts[1].
        if (row.rule != TextRule::AsWritten) continue;
        EXPECT_EQ(text(h, row.label), row.texts[1]) << row.label;
    }
    EXPECT_EQ(text(h, "weclomeTxtOne"), "Willkommen!");
    EXPECT_EQ(text(h, "CinderellaPageTitle"), "Aschenputtel");
    EXPECT_EQ(text(h, "lm34bTxt"), "3-4\nJahre");
    EXPECT_EQ(text(h, "helloTxt"), "Hallo ");
    EXPECT_EQ(text(h, "confirmTxt"), "FORTSETZEN!");
    // Only the main menu stores the language, when the parent confirms it.
    EXPECT_FALSE(h.engine().settings().has("LangIndexNumber"));
}

TEST_F(LanguageManagerTest, GreetingWithoutAndWithTheChildsName) {
    Harness h;
    auto& lm = load(h);
    // The table text ends in a space and the name is appended to it directly, so with no name the
    // trailing space remains.
    EXPECT_EQ(text(h, "helloTxt"), "Hello there ");
    h.frames(1);
    // Writing pName does not touch the label; the refresh that follows joins the greeting and the
    // name again.
    UIManager::pName = "Ana";
    lm.CheckLanguageIndex();
    EXPECT_EQ(text(h, "helloTxt"), "Hello there Ana");
    lm.ChangeLanguageHun();
    EXPECT_EQ(text(h, "helloTxt"), "Szia Ana");
    // Going back to an empty name shows that the greeting is rebuilt from the table each time, not
    // added to what the label already holds.
    UIManager::pName = "";
    lm.CheckLanguageIndex();
    EXPECT_EQ(text(h, "helloTxt"), "Szia ");
}

TEST_F(LanguageManagerTest, LanguagesWithoutSomeTexts) {
    Harness h;
    auto& lm = load(h);
    h.frames(1);
    using Change = void (LanguageManager::*)();
    // The labels hold English text when the loop begins, so an empty result proves that an empty
    // table entry clears the label instead of leaving the previous language in it.
    for (Change change : {&LanguageManager::ChangeLanguageGer, &LanguageManager::ChangeLanguageEsp,
                          &LanguageManager::ChangeLanguageHun}) {
        (lm.*change)();
        SCOPED_TRACE(LanguageManager::languageIndex);
        EXPECT_EQ(text(h, "SuggestedPageSecondSuggestedStoryTxt"), "");
        EXPECT_EQ(text(h, "SuggestedPageThirdSuggestedStoryTxt"), "");
        EXPECT_EQ(text(h, "FirstNameLabel"), "");
        EXPECT_NE(text(h, "SuggestedPageFirstSuggestedStoryTxt"), "");
    }
    // Croatian differs from the three above: it has a second suggested story, but like them no
    // text for the first name.
    lm.ChangeLanguageCro();
    EXPECT_EQ(text(h, "SuggestedPageFirstSuggestedStoryTxt"), "Uspavana Ljepotica");
    EXPECT_EQ(text(h, "CinderellaTitleTxt"), "Pepeljuga");
    EXPECT_EQ(text(h, "SuggestedPageSecondSuggestedStoryTxt"), "Tri Prašćića");
    EXPECT_EQ(text(h, "FirstNameLabel"), "");
    // Returning to English must bring back the texts that the other languages had cleared.
    lm.ChangeLanguageEng();
    EXPECT_EQ(text(h, "FirstNameLabel"), "First name of your child");
    EXPECT_EQ(text(h, "SuggestedPageThirdSuggestedStoryTxt"), "The Frog Prince");
}

TEST_F(LanguageManagerTest, ButtonTextsAreUpperCasedInEveryLanguage) {
    Harness h;
    auto& lm = load(h);
    struct Case {
        int language;
        const char* confirm;
        const char* start;
    };
    // These are the shown texts, not the table's. Accented letters change case too, while marks
    // such as the inverted exclamation mark stay as they are.
    const Case cases[] = {
        {1, "CONTINUE!", "START JOURNEY!"},
        {2, "FORTSETZEN!", "REISE BEGINNEN!"},
        {3, "CONTINUAR!", "¡EMPIEZA LA AVENTURA!"},
        {4, "NASTAVI!", "ZAPOČNI AVANTURU!"},
        {5, "TOVÁBB!", "INDÍTSA EL A KALANDOT!"},
    };
    for (const Case& c : cases) {
        LanguageManager::languageIndex = c.language;
        lm.CheckLanguageIndex();
        EXPECT_EQ(text(h, "confirmTxt"), c.confirm);
        EXPECT_EQ(text(h, "startJourneyButtonTxt"), c.start);
    }
}

TEST_F(LanguageManagerTest, DataLinkTakesTheFontSizeOfTheNoticeBeforeItsText) {
    {
        // The scene starts the link at 50 and the notice at 28, so a 28 on the link can only have
        // been copied from the notice. The block ends this harness before the next one starts.
        Harness h;
        load(h);
        EXPECT_EQ(label(h, "GDPRHyperTxt").fontSize, 28);
        EXPECT_EQ(label(h, "costumizeTxtThree").fontSize, 28);
        EXPECT_EQ(text(h, "GDPRHyperTxt"), "GDPR Compliance");
    }
    {
        // Without the notice the link keeps its own size and still gets its text.
        Harness h;
        // The first block leaves the static index at 1; the stored 2 replaces it when the scene is
        // created, hence the German link text.
        load(h, 2, {.unset = {"costumizeTxtThree"}});
        EXPECT_EQ(label(h, "GDPRHyperTxt").fontSize, 50);
        EXPECT_EQ(text(h, "GDPRHyperTxt"), "DSGVO");
    }
}

TEST_F(LanguageManagerTest, StorySummariesAndFactsReachTheirLabels) {
    Harness h;
    auto& lm = load(h);
    h.frames(1);
    lm.ChangeLanguageEsp();
    EXPECT_EQ(text(h, "LittleMermaidAboutLorem"),
              "Idiomas: alemán, inglés, español, croata, húngaro \n Tiempo de lectura esperado: 35 min \n");
    EXPECT_TRUE(text(h, "SnowWhiteAboutTxt").starts_with("\n\nAcerca de la historia\n\n"));
    lm.ChangeLanguageCro();
    // The two stories spell the same word with a different first letter, and each label must carry
    // its own row's spelling unchanged.
    EXPECT_NE(text(h, "SnowWhiteAboutLorem").find("Očekivano vrijeme Čitanja; 25min"), std::string::npos);
    EXPECT_NE(text(h, "CinderellaAboutLorem").find("Očekivano vrijeme čitanja; 25min"), std::string::npos);
}

TEST_F(LanguageManagerTest, UnsetLabelsAreSkippedAndNamedOncePerRefresh) {
    Harness h;
    // One unset label stands near the start of the table and one near the end. The labels that
    // follow each of them are still written, so an unset field does not stop the refresh.
    auto& lm = load(h, 3, {.unset = {"weclomeTxtTwo", "SnowWhiteAboutLorem"}});
    EXPECT_EQ(text(h, "weclomeTxtOne"), "¡Bienvenidas!");
    EXPECT_EQ(text(h, "weclomeTxtTwo"), "authored");
    EXPECT_EQ(text(h, "SnowWhiteAboutLorem"), "authored");
    EXPECT_EQ(text(h, "TAndCpageLabel"), "Términos y Condiciones");
    EXPECT_TRUE(text(h, "TAndCContent").starts_with("Lorem ipsum"));

    // Loading has already logged its own lines; clearing them leaves just those of the next
    // refresh. Two labels are unset, yet a single line that is not an error is expected.
    h.log().clear();
    lm.CheckLanguageIndex();
    ASSERT_EQ(h.log().lines().size(), 1u);
    EXPECT_FALSE(h.log().lines()[0].isError);
    EXPECT_NE(h.log().lines()[0].text.find("weclomeTxtTwo"), std::string::npos);
}

TEST_F(LanguageManagerTest, LanguageButtonWithoutTheMainMenuStops) {
    Harness h;
    auto& lm = load(h, std::nullopt, {.unset = {}, .withMenu = false});
    h.frames(1);
    EXPECT_FALSE(lm.uiMan);
    // The tap sound is reached through the main menu. Without it the handler gives up before it
    // changes the language, so the index stays 1 and the labels stay English.
    lm.ChangeLanguageCro();
    EXPECT_EQ(LanguageManager::languageIndex, 1);
    EXPECT_EQ(text(h, "weclomeTxtOne"), "Welcome!");
    // All the lines are searched because start-up may have logged others before this one.
    EXPECT_TRUE(std::any_of(h.log().lines().begin(), h.log().lines().end(),
                            [](const pb::log::Line& l) { return l.text.find("tap sound") != std::string::npos; }));
}

TEST_F(LanguageManagerTest, DataLinkOpensTheConfiguredPrivacyPage) {
    pb::test::TempDir content;
    // The temporary stream closes at the end of this statement, so the settings are complete on
    // disk before the harness is built. The three addresses differ, so opening the wrong one would
    // show.
    std::ofstream(content.path() / "app.json") << R"({"projectWebsite": "https://site.example/",
        "privacyPolicy": "https://site.example/data-notice", "termsAndConditions": "https://site.example/t"})";
    pb::test::HarnessOptions options;
    options.contentRoots = {content.path()};
    Harness h(options);
    auto& lm = load(h);
    lm.OpenGDPRHyperLink();
    EXPECT_EQ(h.urls().opened(), (std::vector<std::string>{"https://site.example/data-notice"}));
}

TEST_F(LanguageManagerTest, DataLinkWithoutSettingsOpensNothing) {
    pb::test::TempDir content;  // no app.json
    pb::test::HarnessOptions options;
    options.contentRoots = {content.path()};
    Harness h(options);
    auto& lm = load(h);
    lm.OpenGDPRHyperLink();
    EXPECT_TRUE(h.urls().opened().empty());
    // Checking the refused list as well shows that no address was even tried, not that an empty
    // one was turned away.
    EXPECT_TRUE(h.urls().refused().empty());
}

}  // namespace
