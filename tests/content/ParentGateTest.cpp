// The grown-ups' gate of the shipped menu: every web link (the settings' three and the name
// page's data notice) shows the gate, taps open nothing, and holding the button for three
// seconds opens the link's page.
#include <gtest/gtest.h>

#include "tests/content/ContentFixture.h"

namespace pb::test {
namespace {

struct ParentGateTest : ContentTest {
    // The story list, as after a first start.
    void startAtTheStoryList() {
        Settings& store = h.engine().settings();
        store.setInt("LanguageEnteredCheck", 1);
        store.setInt("NameEnteredCheck", 1);
        store.setInt("LangIndexNumber", 1);
        startMenu();
        h.tap("IntroMask");
    }

    void hold(std::string_view name, float seconds) {
        const Vec2 at = h.screenPoint(h.get(name));
        h.press(at);
        h.seconds(seconds);
        h.release(at);
    }
};

TEST_F(ParentGateTest, TapsOpenNothingAndAThreeSecondHoldOpensTheLink) {
    struct Case {
        const char* link;
        const char* address;
    };
    const Case cases[] = {
        {"PrivacyButton", "https://picturebook.example/privacy"},
        {"TermsButton", "https://picturebook.example/terms"},
        {"ProjectButton", "https://picturebook.example/"},
    };
    startAtTheStoryList();
    h.tap("SettingsButton");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        h.urls().clear();
        h.tap(c.link);
        ASSERT_TRUE(shown("GatePanel"));
        // A child's taps: on the button, again and again, on the cover, on the page behind.
        for (int i = 0; i < 5; ++i) h.tap("GateHoldButton");
        h.tapAt({20, 20});
        hold("GateHoldButton", 2.5f);
        EXPECT_TRUE(h.urls().opened().empty());
        EXPECT_TRUE(shown("GatePanel"));
        hold("GateHoldButton", 3.1f);
        EXPECT_EQ(h.urls().opened(), std::vector<std::string>{c.address});
        EXPECT_FALSE(shown("GatePanel"));
        EXPECT_TRUE(shown("SettingsPage"));
    }
    expectNoErrors();
}

// Closing the gate forgets the link: a later hold (on a gate opened by another link) opens only
// that one.
TEST_F(ParentGateTest, TheDataNoticeLinkIsGatedAndClosingForgetsIt) {
    Settings& store = h.engine().settings();
    store.setInt("LanguageEnteredCheck", 1);
    startMenu();
    h.tap("IntroMask");
    ASSERT_TRUE(shown("NamePage"));
    h.tap("GDPRLink");
    ASSERT_TRUE(shown("GatePanel"));
    h.tap("GateCloseButton");
    EXPECT_FALSE(shown("GatePanel"));
    EXPECT_TRUE(h.urls().opened().empty());
    h.tap("GDPRLink");
    hold("GateHoldButton", 3.1f);
    EXPECT_EQ(h.urls().opened(), std::vector<std::string>{"https://picturebook.example/privacy"});
}

TEST_F(ParentGateTest, TheGateSpeaksTheMenusLanguage) {
    const char* prompts[] = {"Grown-ups", "Erwachsene", "adultos", "odrasle", "Felnőtteknek"};
    for (int language = 1; language <= 5; ++language) {
        SCOPED_TRACE(language);
        SetUp();
        Harness run{contentOptions()};
        run.engine().settings().setInt("LanguageEnteredCheck", 1);
        run.engine().settings().setInt("NameEnteredCheck", 1);
        run.engine().settings().setInt("LangIndexNumber", language);
        ASSERT_TRUE(run.engine().scenes().loadScene(0));
        run.frames(2);
        run.tap("IntroMask");
        run.tap("SettingsButton");
        run.tap("PrivacyButton");
        EXPECT_NE(run.get("GatePrompt").get<TextLabel>()->text.find(prompts[language - 1]), std::string::npos);
    }
}

}  // namespace
}  // namespace pb::test
