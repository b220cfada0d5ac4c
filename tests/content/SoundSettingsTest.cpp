// The sound sub-page of the shipped settings: levels set by taps are stored, come back after a
// restart and reach the audio device, for the menu's music and a story's narration alike; an
// old store without the levels plays everything as loud as before.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"
#include "tests/content/ContentFixture.h"

namespace pb::test {
namespace {

struct SoundSettingsTest : ContentTest {
    TempDir dir;

    HarnessOptions keptStore() {
        HarnessOptions o = contentOptions();
        o.settingsFile = dir.path() / "settings.db";
        return o;
    }

    // A started menu on the story list, intro over (the menu music plays).
    static void toStoryList(Harness& run) {
        Settings& store = run.engine().settings();
        store.setInt("LanguageEnteredCheck", 1);
        store.setInt("NameEnteredCheck", 1);
        ASSERT_TRUE(run.engine().scenes().loadScene(0));
        run.frames(2);
        run.tap("IntroMask");
        run.frames(1);
    }

    static float musicVolume(Harness& run) {
        return run.audio().volume(*run.get("BackgroundMusic").get<AudioSource>());
    }

    // The volume page 1's narration started at.
    static float narrationVolume(Harness& run) {
        run.tap("LittleMermaidChoice");
        run.tap("lm45bButton");
        run.frames(2);
        run.tap("StartJourneyButton");
        run.seconds(2);
        for (const auto& p : run.audio().played())
            if (p.clip.starts_with("_vos\\_s_vo\\")) return p.volume;
        ADD_FAILURE() << "no narration played";
        return -1;
    }
};

TEST_F(SoundSettingsTest, StoredLevelsSurviveARestartAndReachTheDevice) {
    {
        Harness run{keptStore()};
        toStoryList(run);
        EXPECT_FLOAT_EQ(musicVolume(run), 0.6f);
        run.tap("SettingsButton");
        run.tap("SoundButton");
        ASSERT_TRUE(run.world().find("SoundPage"));
        run.tap("MusicQuieter");
        run.tap("MusicQuieter");  // 60
        for (int i = 0; i < 4; ++i) run.tap("VoicesQuieter");
        run.tap("VoicesLouder");  // 40
        EXPECT_NEAR(musicVolume(run), 0.6f * 0.6f, 1e-4);
        run.tap("MusicSwitch");
        EXPECT_FLOAT_EQ(musicVolume(run), 0.0f);
        EXPECT_TRUE(run.world().find("MusicOffMark"));
        EXPECT_FALSE(run.world().find("MusicOnMark"));
        // The music keeps its place while it is off.
        EXPECT_TRUE(run.get("BackgroundMusic").get<AudioSource>()->isPlaying());
        run.tap("SoundBackButton");
        EXPECT_TRUE(run.world().find("SettingsPage"));
    }
    resetGlobalState();
    Harness again{keptStore()};
    toStoryList(again);
    EXPECT_FLOAT_EQ(musicVolume(again), 0.0f);
    again.tap("SettingsButton");
    again.tap("SoundButton");
    EXPECT_NEAR(again.get("MusicLevel").get<Slider>()->value, 0.6f, 1e-4);
    EXPECT_NEAR(again.get("VoicesLevel").get<Slider>()->value, 0.4f, 1e-4);
    again.tap("MusicSwitch");
    EXPECT_NEAR(musicVolume(again), 0.36f, 1e-4);
    again.tap("SoundBackButton");
    again.tap("SettingsBackButton");
    // The voices' level holds in the story; the page's own sounds are left as they are.
    EXPECT_NEAR(narrationVolume(again), 0.4f, 1e-4);
    for (const auto& p : again.audio().played())
        if (p.clip == "_audio\\page_flip.ogg") {
            EXPECT_FLOAT_EQ(p.volume, 0.8f);
        }
}

TEST_F(SoundSettingsTest, AStoreWithoutLevelsPlaysAtFullVolume) {
    toStoryList(h);
    EXPECT_FLOAT_EQ(musicVolume(h), 0.6f);
    EXPECT_FLOAT_EQ(narrationVolume(h), 1.0f);
    expectNoErrors();
}

}  // namespace
}  // namespace pb::test
