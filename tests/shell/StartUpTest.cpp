// The start-up components: frame rate, splash, loading screen, intro, surviving music and the
// sprite switch.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneLoad.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Display.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteRenderer.h"
#include "shell/DontCache.h"
#include "shell/IntroMaskController.h"
#include "shell/LoadingScreenCtrl.h"
#include "shell/Splash.h"
#include "tests/shell/ShellFixture.h"

namespace shelltest {
namespace {

using pb::test::Harness;

// Puts single components into small scenes written as JSON, or opens the whole menu, then moves
// time on by frames and checks what each component did to the display, the sprites, the music and
// the open scene. The harness is a member, so every test has its own engine; the loading test
// builds a further one for each case. scene() is empty until a scene from the build table is open,
// which is how the tests tell that nothing has been loaded yet.
struct StartUpTest : ShellTest {
    Harness h{options()};
    const std::string& scene() { return h.engine().scenes().activeSceneName(); }
};

TEST_F(StartUpTest, ApplicationSetFixesThirtyFramesASecondAndKeepsTheScreenAwake) {
    // Starts from another rate, so that the 30 must come from the component.
    h.engine().display().targetFrameRate = 60;
    h.scene(R"({"objects": [{"name": "Setup", "components": [{"type": "ApplicationSet"}]}]})");
    EXPECT_EQ(h.engine().display().targetFrameRate, 30);
    EXPECT_TRUE(h.engine().display().keepAwake);
}

TEST_F(StartUpTest, SplashFadesKeepingItsHueThenLoadsItsLevel) {
    h.scene(R"({"objects": [
        {"name": "Main Camera", "components": [{"type": "Camera", "fields": {"aspect": 1.0}}]},
        {"name": "Splash", "components": [
            {"type": "SpriteRenderer", "fields": {"color": [0.2, 0.4, 0.6, 1]}},
            {"type": "Splash", "fields": {"levelNum": 3}}]}]})");
    // The scene sets the aspect to 1.0, so 1.6 shows that Splash changed the camera.
    EXPECT_FLOAT_EQ(pb::Camera::main(h.world())->aspect, 1.6f);
    EXPECT_TRUE(h.engine().display().keepAwake);
    auto* sprite = h.get("Splash").get<pb::SpriteRenderer>();

    struct Step {
        int frame;
        float alpha;
    };
    // Opaque (alpha above 1) for half a second, then fading.
    int at = 0;
    // The frame numbers count from the start and the loop steps by the difference: 15, 15, 12 and
    // 3 frames. At 30 frames a second the alpha is 1.5 minus the seconds passed, so frame 30 gives
    // 0.5 and frame 42 gives 1.5 - 1.4 = 0.1.
    for (Step s : {Step{15, 1.0f}, Step{30, 0.5f}, Step{42, 0.1f}, Step{45, 0.0f}}) {
        h.frames(s.frame - at);
        at = s.frame;
        SCOPED_TRACE(s.frame);
        const pb::Color c = sprite->color("_Color");
        EXPECT_NEAR(c.a, s.alpha, 1e-4);
        EXPECT_FLOAT_EQ(c.r, 0.2f);
        EXPECT_FLOAT_EQ(c.g, 0.4f);
        EXPECT_FLOAT_EQ(c.b, 0.6f);
        // Holds for frame 45 too: the alpha has just reached 0 and the load comes one frame later.
        EXPECT_EQ(scene(), "");
    }
    // 1.5 s and one frame.
    h.frames(1);
    EXPECT_EQ(scene(), "LittleMermaidEsp");
    EXPECT_EQ(h.log().count("scene: \"LittleMermaidEsp\" (build index 3) loaded"), 1u);
}

TEST_F(StartUpTest, SplashAsksForItsLevelOnce) {
    // A level the table lacks keeps the splash on screen: it must not ask again every frame.
    h.scene(R"({"objects": [{"name": "Splash", "components": [
        {"type": "SpriteRenderer"}, {"type": "Splash", "fields": {"levelNum": 42}}]}]})");
    // Twice the length of the fade, which leaves about 45 frames in which a repeated request would
    // show up in the log.
    h.seconds(3);
    EXPECT_EQ(linesWith(h, "no scene with build index 42"), 1u);
}

struct LoadingCase {
    int language;
    bool withSlider;
    const char* scene;  // afterwards; "" for none
};

TEST_F(StartUpTest, LoadingScreenOpensTheLittleMermaidOfTheLanguage) {
    // Language 1 loads in the background, with or without a slider. The rows for 2, 3 and 5 open
    // their scene without an asyncOper, and 0 and 6 open nothing.
    const LoadingCase cases[] = {
        {1, true, "LoadingTarget"}, {1, false, "LoadingTarget"}, {2, true, "LittleMermaidGer"},
        {3, true, "LittleMermaidEsp"}, {5, true, "LittleMermaidHun"}, {0, true, ""}, {6, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language) + (c.withSlider ? "" : " without a slider"));
        // A harness for each case, since a load replaces the scene with the loader in it.
        Harness t(options());
        // The slider object is in the scene in every case; only the loader's reference to it
        // becomes null. Its value can then be read either way, and must stay at 0 when the loader
        // does not know it.
        t.scene(std::string(R"({"objects": [
            {"id": "bar", "name": "Progress", "components": [{"type": "Slider"}]},
            {"id": "hide", "name": "LoadingPicture"},
            {"name": "Loader", "components": [{"type": "LoadingScreenCtrl", "fields": {
                "loadScrObj": {"ref": "hide"}, "slider": )") +
                (c.withSlider ? R"({"ref": "bar"})" : "null") + "}}]}]}");
        // Both go with the scene once the story opens.
        auto* loader = t.get("Loader").get<LoadingScreenCtrl>();
        auto* slider = t.get("Progress").get<pb::Slider>();
        LanguageManager::languageIndex = c.language;
        call(*loader, "LoadScrExample");

        if (c.language == 1) {
            EXPECT_FALSE(root(t.world(), "LoadingPicture")->activeSelf());
            ASSERT_NE(loader->asyncOper, nullptr);
            EXPECT_FALSE(loader->asyncOper->isDone());
            EXPECT_FLOAT_EQ(slider->value, c.withSlider ? 1.0f : 0.0f);
            // A copy of the pointer, because the loader that holds it goes away with its scene
            // during the next frames.
            auto load = loader->asyncOper;
            t.frames(3);
            EXPECT_TRUE(load->isDone());
            EXPECT_FALSE(load->failed());
        } else {
            EXPECT_EQ(loader->asyncOper, nullptr);
            EXPECT_FLOAT_EQ(slider->value, 0.0f);
            // Without a background load the picture is left shown.
            EXPECT_TRUE(root(t.world(), "LoadingPicture")->activeSelf());
            t.frames(3);
        }
        EXPECT_EQ(t.engine().scenes().activeSceneName(), c.scene);
    }
}

TEST_F(StartUpTest, MusicSurvivesLoadsWithoutASecondCopy) {
    ASSERT_NE(openMenu(h), nullptr);
    EXPECT_EQ(playsOf(h, "BGM"), 1);
    // Covers leaving the menu and coming back, and also Menu straight after Menu, where the
    // reloaded scene could bring a second BGM.
    for (const char* next : {"LittleMermaidEng", "Menu", "Menu", "CinderellaGer", "Menu"}) {
        SCOPED_TRACE(next);
        h.engine().scenes().loadScene(next);
        h.frames(2);
        ASSERT_EQ(scene(), next);
        int copies = 0;
        // Destroyed objects may still be listed among the roots, so they are not counted as
        // copies.
        for (const auto& r : h.world().roots()) copies += r->name() == "BGM" && !r->destroyed();
        EXPECT_EQ(copies, 1);
        auto* music = root(h.world(), "BGM")->get<pb::AudioSource>();
        EXPECT_TRUE(music->isPlaying());
    }
    // Never restarted, never doubled.
    EXPECT_EQ(playsOf(h, "BGM"), 1);
}

TEST_F(StartUpTest, IntroEndSwitchesTheMusicAndClearsTheMask) {
    // The intro music plays from the start and the menu music does not, so the switch shows on
    // both sources.
    h.scene(R"({"objects": [
        {"id": "mask", "name": "Mask", "rect": {}, "components": [{"type": "Canvas"}]},
        {"id": "lights", "name": "Lights",
         "components": [{"type": "ParticleEffect", "fields": {"playOnEnable": true}}]},
        {"id": "ppv", "name": "Effects"}, {"id": "ppvUI", "name": "EffectsUI"},
        {"id": "intro", "name": "IntroMusic", "components": [
            {"type": "AudioSource", "fields": {"clip": "_sfx\\tap", "playOnAwake": true, "loop": true}}]},
        {"id": "menu", "name": "MenuMusic", "components": [{"type": "AudioSource", "fields": {"clip": "_sfx\\tap"}}]},
        {"name": "Intro", "components": [{"type": "IntroMaskController", "fields": {
            "introMask": {"ref": "mask"}, "introFairyLight": {"ref": "lights"}, "PPVProfileIntro": {"ref": "ppv"},
            "PPVProfileIntroUI": {"ref": "ppvUI"}, "currentBGM": {"ref": "intro"}, "otherBGM": {"ref": "menu"}}}]}]})");
    auto* intro = h.get("Intro").get<IntroMaskController>();
    auto* introMusic = h.get("IntroMusic").get<pb::AudioSource>();
    auto* menuMusic = h.get("MenuMusic").get<pb::AudioSource>();
    EXPECT_TRUE(introMusic->isPlaying());

    // These two handlers leave everything as it was; the frame after them gives a load the chance
    // to show.
    call(*intro, "PlayOtherFairytale1");
    call(*intro, "PlayOtherFairytale2");
    h.frames(1);
    EXPECT_TRUE(root(h.world(), "Mask")->activeSelf());
    EXPECT_FALSE(menuMusic->isPlaying());
    EXPECT_EQ(scene(), "");

    call(*intro, "StartAnimationControl");
    for (const char* gone : {"Mask", "Lights", "Effects", "EffectsUI"})
        EXPECT_FALSE(root(h.world(), gone)->activeSelf()) << gone;
    EXPECT_FALSE(introMusic->isPlaying());
    EXPECT_TRUE(menuMusic->isPlaying());
    // The scene leaves this field unset for the menu music, so the handler must have turned it on
    // besides starting the clip.
    EXPECT_TRUE(menuMusic->playOnAwake);
    EXPECT_TRUE(h.log().contains("MenuMusic (AudioSource)"));

    call(*intro, "PlayMermaid");
    h.frames(1);
    EXPECT_EQ(scene(), "LittleMermaidEng");
}

TEST_F(StartUpTest, DontDoThisSwitchesOffOnlyTheSprite) {
    h.scene(R"({"objects": [{"name": "Cloud", "components": [{"type": "SpriteRenderer"}, {"type": "DontCache"}]}]})");
    auto& cloud = h.get("Cloud");
    call(*cloud.get<DontCache>(), "DontDoThis");
    // The component is disabled while its object stays active, so other components on the object
    // are not switched off with it.
    EXPECT_FALSE(cloud.get<pb::SpriteRenderer>()->enabled());
    EXPECT_TRUE(cloud.activeSelf());
}

}  // namespace
}  // namespace shelltest
