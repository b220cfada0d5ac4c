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

namespace pb::test {

// The scene around a controller of class `controller` (FadeControl or CinderellaFadeControl).
inline std::string storyScene(const std::string& controller) {
    const std::string call = R"({"object": {"ref": "book"}, "component": ")" + controller + R"(", "handler": ")";
    auto button = [&](const char* id, const char* name, float x, float y, const std::string& handlers) {
        return fmt::format(R"({{"id": "{}", "name": "{}", "rect": {{"anchoredPosition": [{}, {}], "sizeDelta": [150, 150]}},
            "components": [{{"type": "Image"}}, {{"type": "Button", "fields": {{"onClick": [{}]}}}}]}})",
                           id, name, x, y, handlers);
    };
    const std::string extra = controller == "FadeControl" ? R"(,
          "SceneParagraphs": [], "aS": {"ref": "narrator"}, "StartJourneyButton": {"ref": "start"},
          "debugAgeIndex": 1, "GameSceneBG": {"ref": "panel"}, "GameSceneTMProTxt": {"ref": "instruction"},
          "QuestGoalsParagraph": [])"
                                                          : R"(, "currentGameButton": {"ref": "gameButton"},
          "substituteTXTa": {"ref": "textA"})";
    return fmt::format(R"({{"objects": [
      {{"name": "Main Camera", "transform": {{"position": [0, 0, -10]}}, "components": [{{"type": "Camera"}}]}},
      {{"name": "Canvas", "rect": {{"sizeDelta": [1920, 1200]}}, "components": [{{"type": "Canvas"}}], "children": [
        {{"id": "pages", "name": "Pages", "rect": {{"sizeDelta": [1600, 900]}}}},
        {{"id": "quests", "name": "Quests", "rect": {{"sizeDelta": [1600, 900]}}}},
        {{"id": "frame", "name": "TextFrame", "rect": {{"anchoredPosition": [0, 0]}}}},
        {{"id": "anchor", "name": "FrameAnchor", "rect": {{"anchoredPosition": [0, -450]}}}},
        {{"id": "text", "name": "PageText", "rect": {{}}, "components": [{{"type": "TextLabel"}}]}},
        {{"id": "textA", "name": "PageTextA", "rect": {{}}, "components": [{{"type": "TextLabel"}}]}},
        {{"id": "debug", "name": "PageNumber", "rect": {{}}, "components": [{{"type": "TextLabel"}}]}},
        {{"id": "gameButton", "name": "GameButton", "rect": {{}}}},
        {},
        {},
        {{"id": "start", "name": "Start", "rect": {{"sizeDelta": [300, 150]}}, "components": [{{"type": "Image"}},
          {{"type": "ScaleTween", "fields": {{"flipSFX": {{"ref": "flip"}}, "tempObjToLeveragePageCount": {{"ref": "book"}},
                                          "fwdButt": {{"ref": "fwd"}}, "bckButt": {{"ref": "back"}}}}}},
          {{"type": "Button", "fields": {{"onClick": [{}{{"object": {{"ref": "start"}},
             "component": "ScaleTween", "handler": "OnButtonPressed"}}]}}}}]}},
        {},
        {},
        {{"id": "panel", "name": "QuestPanel", "rect": {{"anchoredPosition": [0, 400]}}, "children": [
          {{"id": "instruction", "name": "Instruction", "rect": {{}}, "components": [{{"type": "TextLabel"}}]}}]}},
        {},
        {{"id": "timer", "name": "Timer", "rect": {{"anchoredPosition": [600, 400]}}, "components": [
          {{"type": "TimerForQuests", "fields": {{"textModern": {{"ref": "timerText"}}}}}}], "children": [
          {{"id": "timerText", "name": "TimerText", "rect": {{}}, "components": [{{"type": "TextLabel", "fields": {{"text": "--:--"}}}}]}}]}},
        {{"id": "timerBg", "name": "TimerBG", "rect": {{"anchoredPosition": [600, 400]}}}},
        {{"id": "prompt", "name": "WinPrompt", "rect": {{"sizeDelta": [1000, 600]}}, "children": [{}, {}]}}
      ]}},
      {{"id": "narrator", "name": "Narrator", "components": [{{"type": "AudioSource"}}]}},
      {{"id": "flip", "name": "Flip", "components": [{{"type": "AudioSource"}}]}},
      {{"id": "book", "name": "FlipPagesBook", "components": [{{"type": "{}", "fields": {{
          "substituteTXT": {{"ref": "text"}}, "textFrame": {{"ref": "frame"}}, "frameAnchor": {{"ref": "anchor"}},
          "debugSceneNumber": {{"ref": "debug"}}, "sceneSpawner": {{"ref": "pages"}}, "pageFlipSFX": {{"ref": "flip"}},
          "fwdProgression": {{"ref": "fwd"}}, "bckProgression": {{"ref": "back"}},
          "LastSceneExitButton": {{"ref": "end"}}, "GeneralPurposeSceneExitButton": {{"ref": "exit"}},
          "gameSceneSpawner": {{"ref": "quests"}}, "destroyGameScenesButton": {{"ref": "close"}},
          "TimerControlCarrier": {{"ref": "timer"}}, "TimerControlBG": {{"ref": "timerBg"}},
          "winPromptCarrier": {{"ref": "prompt"}}{}}}}}]}}
    ]}})",
                       button("fwd", "Forward", 800, 20, call + "SceneNumPlus\"}, " + call + "PlayFlipSFX\"}"),
                       button("back", "Back", -800, 20, call + "SceneNumMinus\"}, " + call + "PlayFlipSFX\"}"),
                       controller == "FadeControl" ? call + "populateScenesArray\"}, " : std::string(),
                       button("end", "End", 0, 500, call + "ExitCurrentStoryAndReturnToSuggestedUI\"}"),
                       button("exit", "Exit", -800, -20, call + "BackToLittleStorySelection\"}"),
                       button("close", "Close", 800, 400, call + "DestroyGameSceneOne\"}"),
                       button("continue", "Continue", -200, -200, call + "DestroyGameSceneAfterWin\"}"),
                       button("again", "PlayAgain", 200, -200, call + "ReloadGameSceneAfterWin\"}"), controller, extra);
}

struct StoryTest : ::testing::Test {
    Harness h;

    void SetUp() override { resetGlobalState(); }

    // Templates named "Page1" ... or "Quest0" ..., tagged for their role, transparent; page 63
    // has its closing label.
    std::vector<std::shared_ptr<Template>> pageTemplates(int count) {
        std::vector<std::shared_ptr<Template>> out;
        for (int k = 1; k <= count; ++k) {
            const std::string closing =
                k == 63 ? R"(, "children": [{"name": "FinalTxt", "rect": {}, "components": [{"type": "TextLabel"}]}])" : "";
            out.push_back(h.templ(fmt::format(R"({{"objects": [{{"name": "Page{}", "tag": "SceneCanvas", "rect": {{}},
                "components": [{{"type": "WidgetGroup", "fields": {{"alpha": {}}}}}]{}}}]}})",
                                              k, k <= 2 ? 1 : 0, closing)));
        }
        return out;
    }
    std::vector<std::shared_ptr<Template>> questTemplates(int count, const std::string& component = "") {
        std::vector<std::shared_ptr<Template>> out;
        for (int q = 0; q < count; ++q) {
            const std::string extra = component.empty() ? "" : R"(, {"type": ")" + component + R"("})";
            out.push_back(h.templ(fmt::format(R"({{"objects": [{{"name": "Quest{}", "tag": "GameSceneCanvas", "rect": {{}},
                "components": [{{"type": "WidgetGroup", "fields": {{"alpha": 1}}}}{}]}}]}})",
                                              q, extra)));
        }
        return out;
    }
    static std::vector<std::shared_ptr<AudioClip>> clips(const char* prefix, int count, int first = 1) {
        std::vector<std::shared_ptr<AudioClip>> out;
        for (int k = first; k < first + count; ++k) {
            auto clip = std::make_shared<AudioClip>();
            clip->key = fmt::format("{}{}", prefix, k);
            clip->length = 2;
            out.push_back(clip);
        }
        return out;
    }
    static std::vector<std::string> texts(const char* prefix, int count, int first = 1) {
        std::vector<std::string> out;
        for (int k = first; k < first + count; ++k) out.push_back(fmt::format("{}{}", prefix, k));
        return out;
    }

    // The page copy on screen ("Page7"), or "" when there is none.
    std::string pageOnScreen() {
        Object* page = h.world().findWithTag("SceneCanvas");
        return page ? page->name() : "";
    }
    std::string questOnScreen() {
        Object* quest = h.world().findWithTag("GameSceneCanvas");
        return quest ? quest->name() : "";
    }
    std::string label(std::string_view name) { return h.get(name).get<TextLabel>()->text; }
    float y(std::string_view name) { return h.get(name).anchoredPosition().y; }
    Object* object(std::string_view name) { return h.world().find(name); }
    std::string lastClip() {
        auto played = h.playedClips();
        return played.empty() ? "" : played.back();
    }
};

}  // namespace pb::test
