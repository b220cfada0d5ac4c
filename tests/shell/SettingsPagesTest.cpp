// The settings pages: what they show, what the save buttons store, and the three web links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/shell/ShellFixture.h"

namespace shelltest {
namespace {

using pb::test::Harness;

// Runs the settings pages of a menu whose language and name are already confirmed, and checks
// labels, stored values, covers and opened links after each handler call. SetUp fills the store
// before openMenu, so start-up finds the name "Ana" and, with no language number stored, uses
// language 1. The tests then act as a person would: change a label or the language index, call the
// save handler, and read the result from the statics, the store and the scene.
struct SettingsPagesTest : ShellTest {
    Harness h{options()};
    UIManager* ui = nullptr;

    void SetUp() override {
        // The override replaces the base version, so the reset must be called here, and before
        // openMenu reads any state.
        ShellTest::SetUp();
        h.engine().settings().setInt("LanguageEnteredCheck", 1);
        h.engine().settings().setInt("NameEnteredCheck", 1);
        h.engine().settings().setString("PlayerName", "Ana");
        ui = openMenu(h);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use ui
        // without checking it.
        ASSERT_NE(ui, nullptr);
    }
    pb::TextLabel& label(std::string_view name) { return *root(h.world(), name)->get<pb::TextLabel>(); }
    LanguageManager& languageManager() { return *root(h.world(), "LanguageManager")->get<LanguageManager>(); }
};

TEST_F(SettingsPagesTest, OpenSettingsShowsTheNameAndTheLanguage) {
    // The order matters: the rows for 0 and 7 expect "Magyar" because language 5 ran just before
    // them on the same menu.
    const std::pair<int, const char*> cases[] = {
        {1, "English"}, {2, "Deutsche"}, {3, "Español"}, {4, "Hrvatski"}, {5, "Magyar"},
        // Another number leaves the label as it was.
        {0, "Magyar"},  {7, "Magyar"},
    };
    for (auto [language, shown] : cases) {
        SCOPED_TRACE(language);
        LanguageManager::languageIndex = language;
        call(*ui, "OpenSettings");
        EXPECT_EQ(label("LangDisplay").text, shown);
        EXPECT_EQ(label("NameDisplay").text, "Ana");
    }
}

TEST_F(SettingsPagesTest, SavingTheLanguageStoresItAndPlaysTheTapTwice) {
    call(*ui, "OpenSubSettingsLangPage");
    call(languageManager(), "ChangeLanguageCro");
    // Not stored until saved.
    EXPECT_FALSE(h.engine().settings().has("LangIndexNumber"));
    const int before = playsOf(h, "Tap");
    call(*ui, "SaveLanguageAndBackToSettings");
    EXPECT_EQ(playsOf(h, "Tap") - before, 2);
    EXPECT_EQ(h.engine().settings().getInt("LangIndexNumber", -1), 4);
    EXPECT_EQ(label("LangDisplay").text, "Hrvatski");
    EXPECT_EQ(label("Hello").text, "Pozdrav Ana");
    for (const char* name : {"lmList", "lmPage", "cList", "cPage", "cSuggested", "udList", "udPage", "pbList",
                             "pbPage", "swList", "swPage"}) {
        // Compares from the dash on, so "LM-4" becomes "-4" and the language is checked whatever
        // the story.
        const auto& key = root(h.world(), name)->get<pb::Image>()->picture->key;
        EXPECT_EQ(key.substr(key.find('-')), "-4") << name;
    }
    // Position 9, the suggestions page, is left out because this handler does not set it.
    EXPECT_EQ(pages(h.world()).substr(0, 9), "HHHHHHHHS");
    EXPECT_EQ(pages(h.world()).substr(10), "HHH");
}

TEST_F(SettingsPagesTest, SavingANameTrimsAndStoresIt) {
    h.engine().settings().deleteAll();  // so that the name flag is seen to stay untouched
    call(*ui, "OpenSubSettingsCostumizePage");
    label("SettingsNameInput").text = "   Luka \u00A0";
    call(*ui, "SaveNameAndBackToSettings");
    EXPECT_EQ(UIManager::pName, std::optional<std::string>("Luka"));
    EXPECT_EQ(h.engine().settings().getString("PlayerName", "absent"), "Luka");
    EXPECT_EQ(label("NameDisplay").text, "Luka");
    EXPECT_EQ(label("Hello").text, "Hello there Luka");
    // Saving from the settings writes the name but not the flag that the name page writes.
    EXPECT_FALSE(h.engine().settings().has("NameEnteredCheck"));
    // Position 8 is the settings page and 11 the name sub-page.
    EXPECT_EQ(pages(h.world()).substr(8, 1), "S");
    EXPECT_EQ(pages(h.world()).substr(11, 1), "H");

    // An empty name is accepted and replaces the old one; it is stored as "" and the key stays.
    label("SettingsNameInput").text = "";
    call(*ui, "SaveNameAndBackToSettings");
    EXPECT_EQ(UIManager::pName, std::optional<std::string>(""));
    EXPECT_EQ(h.engine().settings().getString("PlayerName", "absent"), "");
    EXPECT_EQ(label("NameDisplay").text, "");
    EXPECT_EQ(label("Hello").text, "Hello there ");
}

TEST_F(SettingsPagesTest, WebLinksOpenTheConfiguredAddresses) {
    const std::string before = pages(h.world());
    call(*ui, "OpenSubSettingsProjWeb");
    call(*ui, "OpenSubSettingsPrivPol");
    call(*ui, "OpenSubSettingsTermsAndCond");
    // The vectors must match in order and length, so each handler opens exactly one address.
    EXPECT_EQ(h.urls().opened(), (std::vector<std::string>{"https://picturebook.example/",
                                                           "https://picturebook.example/privacy",
                                                           "https://picturebook.example/terms"}));
    EXPECT_EQ(pages(h.world()), before);
    EXPECT_EQ(playsOf(h, "Tap"), 0);
}

}  // namespace
}  // namespace shelltest
