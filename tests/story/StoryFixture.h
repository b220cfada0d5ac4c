// A story scene with every field of its controller set, page and quest templates made in code,
// and clips named after their list and element ("page7", "quest3"), so tests read what was
// spawned, written and played.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "story/StoryController.h"
#include "story/TimerForQuests.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneJson.h"

namespace pb::test {

// The scene around a controller of class `controller` (FadeControl or CinderellaFadeControl).
inline std::string storyScene(const std::string& controller) {
    using namespace fx;
    // The match is exact: "FadeControl" gets the narrator, start button and quest panel fields,
    // and any other name gets the second set below.
    const bool narrated = controller == "FadeControl";
    // Turns handler names into onClick entries aimed at the id "book". The component is the
    // controller's own class name, so the same buttons work for either class. List order is kept:
    // Forward runs SceneNumPlus, then PlayFlipSFX.
    auto onBook = [&](std::initializer_list<const char*> handlers) {
        std::vector<Json> calls;
        for (const char* handler : handlers) calls.push_back(call("book", controller, handler));
        return calls;
    };
    // With FadeControl the start click runs populateScenesArray before the tween's
    // OnButtonPressed; with the other class the tween's handler is the only call.
    std::vector<Json> startClick = narrated ? onBook({"populateScenesArray"}) : std::vector<Json>{};
    startClick.push_back(call("start", "ScaleTween", "OnButtonPressed"));
    // Each refTo() here names an id, not an object name: "fwd" is the button called Forward. A
    // field added here needs an object with that id in the list below.
    Json fields = {{"substituteTXT", refTo("text")},        {"textFrame", refTo("frame")},
                   {"frameAnchor", refTo("anchor")},        {"debugSceneNumber", refTo("debug")},
                   {"sceneSpawner", refTo("pages")},        {"pageFlipSFX", refTo("flip")},
                   {"fwdProgression", refTo("fwd")},        {"bckProgression", refTo("back")},
                   {"LastSceneExitButton", refTo("end")},   {"GeneralPurposeSceneExitButton", refTo("exit")},
                   {"gameSceneSpawner", refTo("quests")},   {"destroyGameScenesButton", refTo("close")},
                   {"TimerControlCarrier", refTo("timer")}, {"TimerControlBG", refTo("timerBg")},
                   {"winPromptCarrier", refTo("prompt")}};
    // These fields differ between the two classes. The two paragraph lists start empty, so a test
    // that needs page or quest text has to fill them itself.
    if (narrated)
        fields.update({{"SceneParagraphs", Json::array()},
                       {"aS", refTo("narrator")},
                       {"StartJourneyButton", refTo("start")},
                       {"debugAgeIndex", 1},
                       {"GameSceneBG", refTo("panel")},
                       {"GameSceneTMProTxt", refTo("instruction")},
                       {"QuestGoalsParagraph", Json::array()}});
    else
        fields.update({{"currentGameButton", refTo("gameButton")}, {"substituteTXTa", refTo("textA")}});
    // Both classes get the same objects, including those that only one of them refers to, such as
    // TextA or Narrator. The controller's root keeps the name FlipPagesBook because openStory()
    // and TestQuest find it by that name.
    return objects({
        camera(),
        canvas({
            widget("Pages").id("pages").size({1600, 900}),
            widget("Quests").id("quests").size({1600, 900}),
            widget("TextFrame").id("frame").at({0, 0}),
            widget("FrameAnchor").id("anchor").at({0, -450}),
            label("PageText").id("text"),
            label("PageTextA").id("textA"),
            label("PageNumber").id("debug"),
            widget("GameButton").id("gameButton"),
            button("Forward", {800, 20}, onBook({"SceneNumPlus", "PlayFlipSFX"})).id("fwd"),
            button("Back", {-800, 20}, onBook({"SceneNumMinus", "PlayFlipSFX"})).id("back"),
            image("Start")
                .id("start")
                .size({300, 150})
                .with("ScaleTween", {{"flipSFX", refTo("flip")},
                                     {"tempObjToLeveragePageCount", refTo("book")},
                                     {"fwdButt", refTo("fwd")},
                                     {"bckButt", refTo("back")}})
                .with("Button", {{"onClick", startClick}}),
            button("End", {0, 500}, onBook({"ExitCurrentStoryAndReturnToSuggestedUI"})).id("end"),
            button("Exit", {-800, -20}, onBook({"BackToLittleStorySelection"})).id("exit"),
            widget("QuestPanel").id("panel").at({0, 400}).child(label("Instruction").id("instruction")),
            button("Close", {800, 400}, onBook({"DestroyGameSceneOne"})).id("close"),
            widget("Timer")
                .id("timer")
                .at({600, 400})
                .with("TimerForQuests", {{"textModern", refTo("timerText")}})
                .child(label("TimerText", "--:--").id("timerText")),
            widget("TimerBG").id("timerBg").at({600, 400}),
            widget("WinPrompt")
                .id("prompt")
                .size({1000, 600})
                .children({
                    button("Continue", {-200, -200}, onBook({"DestroyGameSceneAfterWin"})).id("continue"),
                    button("PlayAgain", {200, -200}, onBook({"ReloadGameSceneAfterWin"})).id("again"),
                }),
        }),
        Obj("Narrator").id("narrator").with("AudioSource"),
        Obj("Flip").id("flip").with("AudioSource"),
        Obj("FlipPagesBook").id("book").with(controller, fields),
    });
}

// Each test gets a new fixture object, so the harness and its world are not shared between tests;
// only static state is, and SetUp() resets that. A test calls openStory() first, sets up
// templates, clips and texts with the builders, drives the story through turnTo() or the pointer,
// then reads the result with the small query helpers at the end.
struct StoryTest : ::testing::Test {
    Harness h;
    // Null until openStory() has run, so turnTo() can only be called after it.
    StoryController* story = nullptr;

    void SetUp() override { resetGlobalState(); }

    // The story scene around a controller of class `controller`, and that controller.
    template <class Controller>
    Controller* openStory(const char* controller) {
        // The scene has to join the world before the lookups below can find FlipPagesBook.
        h.scene(storyScene(controller));
        // The controller is kept as a StoryController so that turnTo() works for either class,
        // while the caller gets the concrete type back.
        story = h.get("FlipPagesBook").get<StoryController>();
        return h.get("FlipPagesBook").get<Controller>();
    }
    // Page `page` comes up the way the forward button brings it from the page before.
    void turnTo(int page) {
        // Starting one page short lets the forward handler make the last step: turnTo(7) sets 6
        // and calls SceneNumPlus(). The button's second handler, PlayFlipSFX, is not called here.
        story->sceneCount = page - 1;
        story->SceneNumPlus();
    }

    // Templates named "Page1" ... or "Quest0" ..., tagged for their role, transparent; page 63
    // has its closing label.
    std::vector<std::shared_ptr<Template>> pageTemplates(int count) {
        // Names count from 1 but the list from 0, so "Page7" is at index 6.
        std::vector<std::shared_ptr<Template>> out;
        for (int k = 1; k <= count; ++k) {
            // Pages 1 and 2 start with alpha 1 and pages from 3 on with alpha 0. set() can be used
            // because fx::page() has already added the WidgetGroup.
            fx::Obj page = fx::page(fmt::format("Page{}", k)).set("WidgetGroup", "alpha", k <= 2 ? 1 : 0);
            // Only a count of 63 or more gets this label.
            if (k == 63) page.child(fx::label("FinalTxt"));
            out.push_back(h.templ(fx::objects({page})));
        }
        return out;
    }
    // Quests count from 0, so "Quest3" is at index 3, and each starts with alpha 1. A `component`
    // such as "TestQuest" is added to every root without fields, so it keeps its own defaults.
    std::vector<std::shared_ptr<Template>> questTemplates(int count, const std::string& component = "") {
        std::vector<std::shared_ptr<Template>> out;
        for (int q = 0; q < count; ++q) {
            fx::Obj quest = fx::quest(fmt::format("Quest{}", q)).set("WidgetGroup", "alpha", 1);
            if (!component.empty()) quest.with(component);
            out.push_back(h.templ(fx::objects({quest})));
        }
        return out;
    }
    // Makes `count` clips numbered from `first`: clips("quest", 3, 0) gives quest0, quest1 and
    // quest2. Pass 0 as `first` when the numbers should equal the list indices.
    static std::vector<std::shared_ptr<AudioClip>> clips(const char* prefix, int count, int first = 1) {
        std::vector<std::shared_ptr<AudioClip>> out;
        for (int k = first; k < first + count; ++k) {
            auto clip = std::make_shared<AudioClip>();
            clip->key = fmt::format("{}{}", prefix, k);
            // The clip is made in memory rather than loaded, so its length is set by hand.
            clip->length = 2;
            out.push_back(clip);
        }
        return out;
    }
    // Numbers its strings as clips() does, so the same `count` and `first` give texts and clips
    // that match index by index.
    static std::vector<std::string> texts(const char* prefix, int count, int first = 1) {
        std::vector<std::string> out;
        for (int k = first; k < first + count; ++k) out.push_back(fmt::format("{}{}", prefix, k));
        return out;
    }

    // The page copy on screen ("Page7"), or "" when there is none.
    std::string pageOnScreen() {
        // Looks for the tag that fx::page() puts on the template root, so the caller need not know
        // which page is up.
        Object* page = h.world().findWithTag("SceneCanvas");
        return page ? page->name() : "";
    }
    // The same lookup with the tag of fx::quest(); "" means no quest is open.
    std::string questOnScreen() {
        Object* quest = h.world().findWithTag("GameSceneCanvas");
        return quest ? quest->name() : "";
    }
    std::string label(std::string_view name) { return h.get(name).get<TextLabel>()->text; }
    // Anchored, not world, position: in the scene as written, TextFrame is at 0 and FrameAnchor at
    // -450.
    float y(std::string_view name) { return h.get(name).anchoredPosition().y; }
    // Null when no such object is found, without failing the test as h.get() does, so it suits
    // checks that something is gone.
    Object* object(std::string_view name) { return h.world().find(name); }
    // Gives "" while nothing has been played, so a test can compare the result directly.
    std::string lastClip() {
        auto played = h.playedClips();
        return played.empty() ? "" : played.back();
    }
};

}  // namespace pb::test
