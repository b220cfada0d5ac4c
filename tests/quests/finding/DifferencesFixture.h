// A find-the-differences quest of one variant as a template, spawned under a canvas beside a
// story controller: `spots` tappable differences ("Spot1", ...) with their check marks
// ("Check1", ...) in a row, the counter ("Counter"), the success text ("WinTxt") and the
// instruction ("Goal"), and the cheer of the shipped content. Found only through taps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "platform/ui/TextLabel.h"
#include "shell/MenuLanguage.h"
#include "story/FadeControl.h"
#include "tests/content/ContentFixture.h"
#include "tests/support/GlobalState.h"
#include "tests/support/SceneJson.h"

namespace pb::test {

// The suffix of a variant's names: "", "ThreeFour", "FourFive" or "SevenPlus".
inline std::string differencesTemplate(const std::string& suffix, int spots, int requiredDiff) {
    using namespace fx;
    Json win = {{"winPRompt", nullptr}, {"itemFindCount", 0}, {"itemCountDebug", refTo("counter")}};
    if (suffix.empty()) win["requiredDiff"] = requiredDiff;
    if (suffix == "FourFive" || suffix == "SevenPlus") win["winTxt"] = refTo("winTxt");
    if (suffix == "FourFive") {
        win["GoalTxtObj"] = refTo("goal");
        win["Goal"] = ", find them!";
    }
    std::vector<Obj> children = {Obj("Cheer").id("cheer").with("AudioSource", {{"clip", "_audio\\cheer"}}),
                                 label("Counter", "as the author left it").id("counter"),
                                 label("WinTxt", "Well done!").id("winTxt").at({0, 400}),
                                 label("Goal", "").id("goal").at({0, 500})};
    for (int k = 1; k <= spots; ++k) {
        const std::string n = std::to_string(k);
        children.push_back(image("Spot" + n)
                               .at({-800.0f + 160 * k, 0})
                               .size({120, 120})
                               .with("BoxCollider2D")
                               .with("FindDiffMechanics" + suffix, {{"itemCounter", refTo("win")},
                                                                    {"checkMarkFind", refTo("check" + n)},
                                                                    {"cheerSourceObj", refTo("cheer")}})
                               .child(image("Check" + n).id("check" + n).size({60, 60})));
    }
    return objects({quest("Differences")
                        .id("win")
                        .anchors({0, 0}, {1, 1})
                        .size({0, 0})
                        .with("WinningConditionFindDiff" + suffix, win)
                        .children(children)});
}

// One quest open, in a harness of its own, so that cases of a table never share a scene.
struct DifferencesQuest {
    Harness h{contentOptions()};
    std::shared_ptr<Template> quest;
    FadeControl* book = nullptr;

    DifferencesQuest(const std::string& suffix, int spots, int language = 1, int requiredDiff = 0) {
        MenuLanguage::languageIndex = language;
        h.scene(fx::objects({fx::canvas(), fx::Obj("FlipPagesBook").with("FadeControl")}));
        book = h.get("FlipPagesBook").get<FadeControl>();
        quest = h.templ(differencesTemplate(suffix, spots, requiredDiff));
        h.world().instantiate(*quest->root, &h.get("Canvas"));
        h.frames(1);
    }

    void find(int k) { h.tap("Spot" + std::to_string(k)); }
    void findFirst(int n) {
        for (int k = 1; k <= n; ++k) find(k);
    }
    std::string counter() { return h.get("Counter").get<TextLabel>()->text; }
    // Shown, and found even while inactive.
    bool shown(const char* name) {
        const Object* o = h.get("Differences").findDescendant(name);
        return o && o->activeInHierarchy();
    }
    int cheers() {
        int n = 0;
        for (const std::string& clip : h.playedClips()) n += clip == "_audio\\cheer.ogg";
        return n;
    }
};

}  // namespace pb::test
