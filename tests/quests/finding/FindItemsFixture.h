// A find-items quest as a template, spawned under a canvas beside a story controller: `items`
// tappable things ("Item1", ... with their outlines, check marks "Check1", ...), the word list
// ("Entry1" groups holding "Word1" labels whose sources say the word) and replay buttons
// ("Replay1", ...), and the hidden-character quest ("Crab" with its check mark). What a case
// leaves out is said in FindItemsParts; the quest is played only through taps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "platform/ui/WidgetGroup.h"
#include "story/FadeControl.h"
#include "tests/support/GlobalState.h"
#include "tests/support/SceneJson.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {

struct FindItemsParts {
    int items = 6;
    int words = 6;    // entries of wordsToPronounce and wordList
    int buttons = 6;  // replay buttons, button k wired to PlayAgainOnButtonk
    bool clips = true;
    bool carrier = true;  // the items' WinningCarrier and the list's winningCarrier
    bool marks = true;
};

inline std::string findItemsTemplate(const FindItemsParts& p) {
    using namespace fx;
    Json words = Json::array(), entries = Json::array(), items = Json::array();
    std::vector<Obj> children = {Obj("Success").id("success").with("AudioSource", {{"clip", "_audio\\chime"}})};
    for (int k = 1; k <= p.items; ++k) {
        const std::string n = std::to_string(k);
        items.push_back(refTo("item" + n));
        Json mechanics = {{"itemCounter", refTo("win")}, {"succAS", refTo("success")}};
        if (k <= p.words) mechanics["assignedWord"] = refTo("word" + n);
        if (p.carrier) mechanics["WinningCarrier"] = refTo("win");
        if (p.marks) mechanics["checkMarkFind"] = refTo("check" + n);
        // A diamond in a 120 x 120 rect: its corners stay clear.
        const Json diamond = Json::array(
            {Json::array({0, 60}), Json::array({-60, 0}), Json::array({0, -60}), Json::array({60, 0})});
        children.push_back(image("Item" + n)
                               .id("item" + n)
                               .at({-900.0f + 140 * k, 0})
                               .size({120, 120})
                               .with("PolygonCollider2D", {{"points", diamond}})
                               .with("FindItemsMechanics", mechanics)
                               .with("SetItemIndex", {{"currentIndex", k}, {"wordListCarrier", refTo("win")}})
                               .child(image("Check" + n).id("check" + n).size({60, 60})));
    }
    for (int k = 1; k <= p.words; ++k) {
        const std::string n = std::to_string(k);
        words.push_back(refTo("word" + n));
        entries.push_back(refTo("entry" + n));
        Json voice = p.clips ? Json{{"clip", "_audio\\tap"}} : Json::object();
        children.push_back(widget("Entry" + n)
                               .id("entry" + n)
                               .at({-900.0f + 140 * k, 400})
                               .size({120, 60})
                               .with("WidgetGroup")
                               .child(label("Word" + n, "word " + n).id("word" + n).with("AudioSource", voice)));
    }
    for (int k = 1; k <= p.buttons; ++k)
        children.push_back(
            button("Replay" + std::to_string(k), {-900.0f + 140 * k, -400},
                   {call("win", "PronounceWordsFindItemQuest", "PlayAgainOnButton" + std::to_string(k))}));
    Json list = {{"wordsToPronounce", words}, {"wordList", entries}, {"itemIndex", 0}};
    if (p.carrier) list["winningCarrier"] = refTo("win");
    return objects(
        {quest("FindItems")
             .id("win")
             .anchors({0, 0}, {1, 1})
             .size({0, 0})
             .with("WinningConditionFindItems", {{"winPRompt", nullptr}, {"itemFindCount", 0}, {"itemsToFind", items}})
             .with("PronounceWordsFindItemQuest", list)
             .children(children)});
}

inline std::string hiddenCharacterTemplate() {
    using namespace fx;
    return objects(
        {quest("HiddenCharacter")
             .id("win")
             .anchors({0, 0}, {1, 1})
             .size({0, 0})
             .with("WinningConditionFindAriel", {{"winPRompt", nullptr}, {"itemFindCount", 0}})
             .children({image("Crab")
                            .size({160, 120})
                            .with("BoxCollider2D")
                            .with("FindAriel", {{"itemCounter", refTo("win")}, {"checkMarkFind", refTo("mark")}}),
                        image("Check").id("mark").at({0, 200}).size({60, 60})})});
}

// One quest open, in a harness of its own; `opened` is the audio device's time when it opened.
struct FindingQuest {
    Harness h{contentOptions()};
    std::shared_ptr<Template> quest;
    FadeControl* book = nullptr;
    double opened = 0;

    explicit FindingQuest(const std::string& templ) {
        resetGlobalState();
        h.scene(fx::objects({fx::canvas(), fx::Obj("FlipPagesBook").with("FadeControl")}));
        book = h.get("FlipPagesBook").get<FadeControl>();
        quest = h.templ(templ);
        opened = h.audio().time();
        h.world().instantiate(*quest->root, &h.get("Canvas"));
        h.frames(1);
    }

    // Seconds since the quest opened.
    double now() { return h.audio().time() - opened; }
    void until(double t) { h.seconds(float(t - now())); }
    bool shown(const std::string& name) {
        const Object* o = h.get("Canvas").findDescendant(name);
        return o && o->activeInHierarchy();
    }
    float alpha(int entry) { return h.get("Entry" + std::to_string(entry)).get<WidgetGroup>()->alpha; }
    // When each source of that name started to sound, since the quest opened.
    std::vector<double> said(const std::string& source) {
        std::vector<double> at;
        for (const auto& p : h.audio().played())
            if (p.source == source) at.push_back(p.at - opened);
        return at;
    }
};

// The moment the items of a list of `words` answer taps.
inline double itemsOn(int words) { return 4 + 1.5 * words + 1.5; }

}  // namespace pb::test
