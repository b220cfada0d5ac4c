// The child's name spoken when it is saved, on the name page and in the settings: one clip per
// language in the data folder, replaced when the name changes, none for an empty name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/ui/TextLabel.h"
#include "shell/SpokenName.h"
#include "tests/shell/ShellFixture.h"

namespace shelltest {
namespace {

using pb::test::Harness;

// Saves names through the menu and compares the clip files in the harness's data folder with those
// spokenName::file() gives for languages 1 to 5. Speaking runs beside the test, so clipFiles()
// waits for it before it lists the folder. Both lists are sorted, since a directory is read in no
// fixed order, and can then be compared whole: a leftover clip of an older name fails the test
// just as a missing one does.
struct SpokenNameTest : ShellTest {
    // The lambda turns speech on before the harness is built, as options() does not set it.
    Harness h{[] {
        auto o = options();
        o.speech = true;
        return o;
    }()};

    std::vector<std::string> clipFiles() {
        h.engine().speech()->wait();
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(h.dataDir()))
            if (e.path().filename().string().starts_with("spoken-name-")) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> expected(std::string_view name) {
        std::vector<std::string> out;
        for (int language = 1; language <= 5; ++language)
            out.push_back(spokenName::file(h.dataDir(), name, language).filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    pb::TextLabel& label(std::string_view name) { return *root(h.world(), name)->get<pb::TextLabel>(); }
};

TEST_F(SpokenNameTest, SavingANameSpeaksItInEveryLanguageAndANewNameReplacesIt) {
    UIManager* ui = openMenu(h);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(clipFiles(), std::vector<std::string>{});

    label("NameInput").text = "  Ana \t";
    call(*ui, "ContinuteToStorySelection");
    EXPECT_EQ(clipFiles(), expected("Ana"));
    for (int language = 1; language <= 5; ++language) {
        SCOPED_TRACE(language);
        const auto clip = spokenName::clip(h.world(), "Ana", language);
        ASSERT_NE(clip, nullptr);
        // Loose limits in seconds: the clip must hold some sound, yet no more than a short word
        // needs.
        EXPECT_GT(clip->length, 0.2);
        EXPECT_LT(clip->length, 1.5);
        // A clip says only the name it was made for.
        EXPECT_EQ(spokenName::clip(h.world(), "Luka", language), nullptr);
    }

    call(*ui, "OpenSubSettingsCostumizePage");
    label("SettingsNameInput").text = "Luka";
    call(*ui, "SaveNameAndBackToSettings");
    // Equality with Luka's five files also proves that Ana's five are gone.
    EXPECT_EQ(clipFiles(), expected("Luka"));
    EXPECT_NE(spokenName::clip(h.world(), "Luka", 4), nullptr);
    EXPECT_EQ(spokenName::clip(h.world(), "Ana", 4), nullptr);

    // An empty name removes the old clips and makes no new ones, so nothing is left to look up for
    // "".
    label("SettingsNameInput").text = "";
    call(*ui, "SaveNameAndBackToSettings");
    EXPECT_EQ(clipFiles(), std::vector<std::string>{});
    EXPECT_EQ(spokenName::clip(h.world(), "", 1), nullptr);
}

TEST_F(SpokenNameTest, AStoredNameWhoseClipsAreGoneIsSpokenAgainAtStartUp) {
    h.engine().settings().setInt("LanguageEnteredCheck", 1);
    h.engine().settings().setInt("NameEnteredCheck", 1);
    // The name is put straight into the store, so no save handler has run and the folder holds no
    // clip of it; start-up must make all five. The accented letter takes the name beyond ASCII.
    h.engine().settings().setString("PlayerName", "Zsófia");
    ASSERT_NE(openMenu(h), nullptr);
    EXPECT_EQ(clipFiles(), expected("Zsófia"));
}

}  // namespace
}  // namespace shelltest
