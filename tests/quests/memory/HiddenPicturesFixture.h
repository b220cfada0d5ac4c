// The hidden pictures quest as a small template, spawned under a canvas beside a story
// controller: seven pictures ("Picture0" ...) in a row, each under its cover ("Cover0" ...) with a
// check mark for each ("Found0" ...), a start button wired as the shipped one (draw the target, then start), the prompt and the debug
// label. The clips are stubs of known lengths ("name0" ... "name6", "wrong", "right"), set on the
// component once the copy runs. Everything is moved through the input path.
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
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/memory/WinningConditionsMemDifferent.h"
#include "story/QuestSeam.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneJson.h"

namespace pb::test {

using Hidden = WinningConditionsMemDifferent;

inline std::shared_ptr<AudioClip> stubClip(std::string key, float length) {
    auto c = std::make_shared<AudioClip>();
    c->key = std::move(key);
    c->length = length;
    return c;
}

// `pictures` places; the component lists the first `listed` pictures and covers.
inline std::string hiddenPicturesQuest(int pictures = 7, int listed = 7) {
    using namespace fx;
    Obj root = quest("HiddenPictures").id("hidden").anchors({0, 0}, {1, 1}).size({0, 0}).with("AudioSource");
    Json pics = Json::array(), covers = Json::array(), marks = Json::array();
    for (int k = 0; k < pictures; ++k) {
        const std::string pic = fmt::format("Picture{}", k), cover = fmt::format("Cover{}", k);
        const Vec2 at{float(k * 240 - 720), 100};
        root.child(image(pic).id(pic).at(at).size({150, 150}));
        root.child(
            button(cover, at, {call("hidden", "WinningConditionsMemDifferent", fmt::format("UncoverObject{}", k))})
                .id(cover)
                .with("WidgetGroup"));
        root.child(image(fmt::format("Found{}", k)).id(fmt::format("mark{}", k)).at(at + Vec2{50, 50}).size({40, 40}));
        if (k < listed) {
            pics.push_back(refTo(pic));
            covers.push_back(refTo(cover));
            marks.push_back(refTo(fmt::format("mark{}", k)));
        }
    }
    root.child(button("Start", {0, -300},
                      {call("hidden", "WinningConditionsMemDifferent", "RandomPlacementGenerator"),
                       call("hidden", "WinningConditionsMemDifferent", "StartGuessing")})
                   .id("start"));
    root.child(label("Prompt", "press start").id("prompt").at({0, 400}));
    root.child(label("Debug", "").id("debug").at({800, 450}));
    return objects({root.with("WinningConditionsMemDifferent", {{"objectsToGuess", pics},
                                                                {"coversForObjects", covers},
                                                                {"objectToPronounce", refTo("hidden")},
                                                                {"promptTxt", refTo("prompt")},
                                                                {"debugRandomNo", refTo("debug")},
                                                                {"winPRompt", nullptr},
                                                                {"startButton", refTo("start")},
                                                                {"foundMarks", marks},
                                                                {"watchTxt", "watch"},
                                                                {"rememberTxt", "remember"},
                                                                {"guessTxt", "guess"}})});
}

struct HiddenPicturesTest : ::testing::Test {
    static constexpr float kWrongLength = 0.8f;
    static constexpr float kRightLength = 0.6f;

    Harness h;
    std::shared_ptr<Template> questTemplate;

    void SetUp() override { resetGlobalState(); }

    // Name k lasts 0.5 + 0.1 k seconds.
    static float nameLength(int k) { return 0.5f + 0.1f * float(k); }

    void open(const std::string& templ = hiddenPicturesQuest(), int names = 7) {
        h.scene(fx::objects({fx::canvas(), fx::Obj("FlipPagesBook").with("FadeControl")}));
        questTemplate = h.templ(templ);
        h.world().instantiate(*questTemplate->root, &h.get("Canvas"));
        h.frames(1);
        for (int k = 0; k < names; ++k)
            quest().objectVONames.push_back(stubClip(fmt::format("name{}", k), nameLength(k)));
        quest().guessingPromptsSFX = {stubClip("wrong", kWrongLength), stubClip("right", kRightLength)};
    }

    // From the start button to the target's first name.
    float presentation() const {
        float t = 0.5f + 1 + 10 + 1;
        for (int k = 0; k < 7; ++k) t += nameLength(k) + 0.7f;
        return t;
    }
    void startAndWaitForTheTarget() {
        h.tap("Start");
        h.seconds(presentation() + 0.1f);
    }

    Hidden& quest() { return *h.get("HiddenPictures").get<Hidden>(); }
    bool won() { return quest::winReported(&h.get("FlipPagesBook")); }
    float coverAlpha(int k) { return h.get(fmt::format("Cover{}", k)).get<WidgetGroup>()->alpha; }
    float scale(int k) { return h.get(fmt::format("Picture{}", k)).localScale().x; }
    bool shown(std::string_view name) { return h.world().find(name) != nullptr; }
    std::string prompt() { return h.get("Prompt").get<TextLabel>()->text; }
    // The clips started so far, with the device time each started at.
    std::vector<std::pair<std::string, double>> heard() {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& p : h.audio().played()) out.emplace_back(p.clip, p.at);
        return out;
    }
    std::vector<std::string> heardClips() {
        std::vector<std::string> out;
        for (const auto& p : h.audio().played()) out.push_back(p.clip);
        return out;
    }
    // The targets drawn so far, by their log lines.
    int draws() {
        int n = 0;
        for (const auto& line : h.log().texts()) n += line.rfind("guessing index is now ", 0) == 0;
        return n;
    }
    int wrongCover() { return (quest().guessingIndex + 1) % 7; }
};

}  // namespace pb::test
