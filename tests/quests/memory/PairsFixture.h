// A memory pairs game of any grid as a template, spawned under a canvas beside a story
// controller: the board ("Board", a grid layout), the inactive card template with its back
// button and turned-over face, the game's clock ("Clock", label "ClockText"), tries counter
// ("Tries", label "TriesText") and a restart button ("Restart"). Cards are pressed by tapping.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "platform/ui/TextLabel.h"
#include "quests/memory/Card.h"
#include "quests/memory/GameManagerPairs.h"
#include "story/TimerManager.h"
#include "story/FadeControl.h"
#include "tests/support/GlobalState.h"
#include "tests/support/SceneJson.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {

inline const std::vector<std::string> kPictures = {"_art\\lm\\pr_shell", "_art\\lm\\pr_crown", "_art\\lm\\ch_crab",
                                                   "_art\\lm\\ch_fish",  "_art\\lm\\pr_ship",  "_art\\lm\\pr_cake"};

struct PairsSetup {
    fx::Json grid = fx::Json::array({3, 2});  // null: the game's default
    int pictures = 3;
    // Fields left out of the game (a template missing them).
    std::vector<std::string> without;
};

inline std::string pairsTemplate(const PairsSetup& s) {
    using namespace fx;
    Json items = Json::array();
    for (int k = 0; k < s.pictures; ++k) items.push_back(kPictures[size_t(k) % kPictures.size()]);
    Json fields = {{"m_GridLayoutGroup", refTo("board")}, {"m_Prefab", refTo("card")}, {"m_Parent", refTo("board")},
                   {"m_Timer", refTo("clock")},           {"m_TriesManager", refTo("tries")}, {"m_Items", items},
                   {"m_GridLayoutOverridesDictionary",
                    Json::array({{{"grid", {2, 3}}, {"GridCellSize", {300, 280}}, {"Spacing", {30, 20}}}})}};
    if (!s.grid.is_null()) fields["m_StartupDefaultGridSize"] = s.grid;
    for (const std::string& f : s.without) fields.erase(f);
    Obj face = widget("Face").inactive().anchors({0, 0}, {1, 1}).size({0, 0}).with("Image", {{"raycastTarget", false}});
    face.child(image("Picture").id("picture").anchors({0, 0}, {1, 1}).size({-40, -40}).with("Image",
                                                                                         {{"raycastTarget", false}}));
    Obj card = widget("CardTemplate")
                   .id("card")
                   .inactive()
                   .size({200, 200})
                   .with("Card", {{"m_Button", refTo("button")}, {"m_Image", refTo("picture")}})
                   .child(image("CardButton").id("button").anchors({0, 0}, {1, 1}).size({0, 0}).with("Button").child(face));
    return objects({quest("Pairs")
                        .id("pairs")
                        .anchors({0, 0}, {1, 1})
                        .size({0, 0})
                        .with("GameManagerPairs", fields)
                        .children({widget("Board").id("board").at({100, -100}).size({1200, 900}).with("GridLayout"), card,
                                   widget("Clock").id("clock").at({-800, 200}).with("TimerManager",
                                                                                     {{"m_TimerText", refTo("clockText")}}),
                                   label("ClockText", "author's time").id("clockText").at({-800, 300}),
                                   widget("Tries").id("tries").at({-800, 0}).with("TriesManager",
                                                                                  {{"m_TriesCountText", refTo("triesText")}}),
                                   label("TriesText", "author's tries").id("triesText").at({-800, 100}),
                                   button("Restart", {-800, -300}, {call("pairs", "GameManagerPairs", "Restart")})})});
}

// One game open, in a harness of its own, so that cases of a table never share a scene.
struct PairsGame {
    Harness h{contentOptions()};
    std::shared_ptr<Template> quest;
    FadeControl* book = nullptr;

    explicit PairsGame(const PairsSetup& setup = {}) {
        resetGlobalState();
        h.scene(fx::objects({fx::canvas(), fx::Obj("FlipPagesBook").with("FadeControl")}));
        book = h.get("FlipPagesBook").get<FadeControl>();
        quest = h.templ(pairsTemplate(setup));
        open();
    }
    Object* open() {
        Object* copy = h.world().instantiate(*quest->root, &h.get("Canvas"));
        h.frames(1);
        return copy;
    }

    GameManagerPairs& game() { return *h.get("Pairs").get<GameManagerPairs>(); }
    std::vector<Card*> cards() {
        std::vector<Card*> out;
        for (auto& c : game().m_Cards)
            if (Card* card = c.get()) out.push_back(card);
        return out;
    }
    Card& card(int k) { return *cards().at(size_t(k)); }
    // Taps card k and lets its turn finish.
    void press(int k) {
        h.tap(card(k).object());
        h.frames(10);
    }
    // A card whose picture differs from card k's.
    int otherPicture(int k) {
        auto cs = cards();
        for (int j = 0; j < int(cs.size()); ++j)
            if (cs[size_t(j)]->PairId != cs[size_t(k)]->PairId) return j;
        return -1;
    }
    int partnerOf(int k) {
        auto cs = cards();
        for (int j = 0; j < int(cs.size()); ++j)
            if (j != k && cs[size_t(j)]->PairId == cs[size_t(k)]->PairId) return j;
        return -1;
    }
    bool faceUp(int k) { return card(k).turned() > 179.9f; }
    bool faceDown(int k) { return card(k).turned() < 0.1f; }
    std::string tries() { return h.get("TriesText").get<TextLabel>()->text; }
    std::string clock() { return h.get("ClockText").get<TextLabel>()->text; }
};

}  // namespace pb::test
