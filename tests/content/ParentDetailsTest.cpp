// Small things a parent meets in the shipped menu: the settings' name page starts from the
// current name, and the stories without a scene say they are coming, in every language.
#include <gtest/gtest.h>

#include "tests/content/ContentFixture.h"

namespace pb::test {
namespace {

// Starts the shipped menu with a language and a name already stored, walks through it by taps and
// key presses, and reads the result from labels, text fields and the settings. Both helpers take
// the harness as a parameter, since one test drives the fixture's own and the other makes a new
// one for each language.
std::string nameField(Harness& run) { return run.get("UIManager").get<UIManager>()->SubSettinInputNameField->text; }

// The settings are written before the scene is loaded, so the menu starts with them in place. The
// tap then ends the intro that covers the page.
void startAtTheStoryList(Harness& run, int language, const std::string& name) {
    Settings& store = run.engine().settings();
    store.setInt("LanguageEnteredCheck", 1);
    store.setInt("NameEnteredCheck", 1);
    store.setInt("LangIndexNumber", language);
    store.setString("PlayerName", name);
    ASSERT_TRUE(run.engine().scenes().loadScene(0));
    run.frames(2);
    run.tap("IntroMask");
}

TEST_F(ContentTest, TheNamePageOfTheSettingsStartsFromTheCurrentName) {
    startAtTheStoryList(h, 1, "Ana");
    h.tap("SettingsButton");
    h.tap("EditNameButton");
    EXPECT_EQ(nameField(h), "Ana");
    h.tap("SaveNameButton");
    // The default "absent" tells a name stored as empty text from one that was never stored, which
    // matters for the empty save below.
    EXPECT_EQ(h.engine().settings().getString("PlayerName", "absent"), "Ana");
    EXPECT_EQ(text("SubSettingNameDisplay"), "Ana");

    // Emptied by hand, the field still saves empty text.
    h.tap("EditNameButton");
    h.tap("SettingsNameField");
    // One backspace for each letter of "Ana".
    for (int i = 0; i < 3; ++i) h.engine().events().backspace();
    h.frames(1);
    EXPECT_EQ(nameField(h), "");
    h.tap("SaveNameButton");
    EXPECT_EQ(h.engine().settings().getString("PlayerName", "absent"), "");
    EXPECT_EQ(UIManager::pName, "");
    // And opens empty next time.
    h.tap("EditNameButton");
    EXPECT_EQ(nameField(h), "");
    expectNoErrors();
}

TEST_F(ContentTest, StoriesWithoutASceneAreMarkedComingSoon) {
    const char* soon[] = {"Coming soon", "Demnächst", "Próximamente", "Uskoro", "Hamarosan"};
    struct Story {
        const char* name;
        const char* choice;
        bool coming;
    };
    const Story stories[] = {
        {"LittleMermaid", "LittleMermaidChoice", false}, {"Cinderella", "CinderellaChoice", false},
        {"TheUglyDuckling", "TheUglyDucklingChoice", true}, {"PussInBoots", "PussInBootsChoice", true},
        {"SnowWhite", "SnowWhiteChoice", true},
    };
    // Stored languages count from 1, the list of expected texts from 0, hence the index language -
    // 1.
    for (int language = 1; language <= 5; ++language) {
        SCOPED_TRACE(language);
        SetUp();
        Harness run{contentOptions()};
        startAtTheStoryList(run, language, "Ana");
        for (const Story& s : stories) {
            SCOPED_TRACE(s.name);
            const std::string mark = std::string(s.name) + "SoonTxt";
            // Checks both directions: a coming story must have the mark, and a story with a scene
            // must not.
            ASSERT_EQ(run.world().find(mark) != nullptr, s.coming);
            if (s.coming) {
                EXPECT_EQ(run.get(mark).get<TextLabel>()->text, soon[language - 1]);
            }
            run.tap(s.choice);
            const std::string pageMark = std::string(s.name) + "PageSoonTxt";
            ASSERT_EQ(run.world().find(pageMark) != nullptr, s.coming);
            if (s.coming) {
                EXPECT_EQ(run.get(pageMark).get<TextLabel>()->text, soon[language - 1]);
            }
            // Returns to the list, where the next story's button is tapped.
            run.tap(std::string(s.name) + "BackButton");
        }
    }
}

}  // namespace
}  // namespace pb::test
