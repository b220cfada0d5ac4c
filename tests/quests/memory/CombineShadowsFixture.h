// A combine-shadow quest of one age group as a template, spawned under a canvas beside a story
// controller: slots ("Shadow1", ...) in a row at the bottom, their figures ("Figure1", ...,
// tagged "ShadowREF1", ...) in a row above in another order, the instruction label ("WhatToDo")
// and the cheer of the shipped content. Figures are moved through the input path only. A field
// left out of `without` (a win field such as "DropLock3Bool", or a slot field such as
// "winningCarrier") is missing from the template; `members` puts another slot member on slot k.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "platform/ui/TextLabel.h"
#include "story/FadeControl.h"
#include "tests/content/ContentFixture.h"
#include "tests/support/GlobalState.h"
#include "tests/support/SceneJson.h"

namespace pb::test {

// "ThreeFour" (4 slots) or "FourFive" (5).
inline int slotsOf(const std::string& age) { return age == "ThreeFour" ? 4 : 5; }

inline std::string combineShadowsTemplate(const std::string& age, const std::set<std::string>& without = {},
                                          const std::map<int, std::string>& members = {}) {
    using namespace fx;
    const int n = slotsOf(age);
    Json win = {{"winPRompt", nullptr}};
    for (int k = 1; k <= n; ++k) win["DropLock" + std::to_string(k) + "Bool"] = refTo("slot" + std::to_string(k));
    if (age == "ThreeFour") win["whatToDoTxt"] = refTo("whatToDo");
    Json slotFields = {{"winningCarrier", refTo("win")}};
    if (age == "ThreeFour") slotFields["cheerVO"] = refTo("cheer");
    for (const std::string& f : without) {
        win.erase(f);
        slotFields.erase(f);
    }
    Obj slots = widget("Shadows").anchors({0, 0}, {1, 1}).size({0, 0});
    Obj figures = widget("Figures").anchors({0, 0}, {1, 1}).size({0, 0});
    for (int k = 1; k <= n; ++k) {
        const std::string s = std::to_string(k);
        slots.child(
            image("Shadow" + s)
                .id("slot" + s)
                .at({-720.0f + 360 * (k - 1), -350})
                .size({280, 270})
                .with("BoxCollider2D", {{"isTrigger", true}, {"size", {200, 190}}})
                .with(members.contains(k) ? members.at(k) : "DropLock" + s + "CombineShadow" + age, slotFields));
        // Figure k above slot n + 1 - k.
        figures.child(image("Figure" + s)
                          .tag("ShadowREF" + s)
                          .at({-720.0f + 360 * (n - k), 150})
                          .size({280, 270})
                          .with("WidgetGroup")
                          .with("BoxCollider2D")
                          .with("CombineShadowFigure"));
    }
    return objects(
        {quest("CombineShadows")
             .id("win")
             .anchors({0, 0}, {1, 1})
             .size({0, 0})
             .with("WinningConditionCombineShadowNew" + age, win)
             .children({Obj("Cheer").id("cheer").with("AudioSource", {{"clip", "_audio\\cheer"}}),
                        label("WhatToDo", "as the author left it").id("whatToDo").at({0, 420}), slots, figures})});
}

// One quest open, in a harness of its own, so that cases of a table never share a scene.
struct CombineShadowsQuest {
    Harness h{contentOptions()};
    std::shared_ptr<Template> quest;
    FadeControl* book = nullptr;

    explicit CombineShadowsQuest(const std::string& age, int language = 1, const std::set<std::string>& without = {},
                                 const std::map<int, std::string>& members = {}) {
        resetGlobalState();
        LanguageManager::languageIndex = language;
        h.scene(fx::objects({fx::canvas(), fx::Obj("FlipPagesBook").with("FadeControl")}));
        book = h.get("FlipPagesBook").get<FadeControl>();
        quest = h.templ(combineShadowsTemplate(age, without, members));
        h.world().instantiate(*quest->root, &h.get("Canvas"));
        h.frames(1);
    }

    Object& figure(int k) { return h.get("Figure" + std::to_string(k)); }
    Object& slot(int k) { return h.get("Shadow" + std::to_string(k)); }
    void put(int figureK, int slotK) { h.drag(figure(figureK), slot(slotK)); }
    int cheers() {
        int n = 0;
        for (const std::string& clip : h.playedClips()) n += clip == "_audio\\cheer.ogg";
        return n;
    }
    std::string instruction() { return h.get("WhatToDo").get<TextLabel>()->text; }
};

}  // namespace pb::test
