// A listening quest of one variant as a template, spawned under a canvas beside a story
// controller: `pictures` pictures in a row ("Picture1", ... in scene order, each wired to its
// press handler, with its frame "Frame1", ...), a pool of `pool` pictures whose sounds are the
// spoken numbers n1, n2, ... (`sounds` of them, all by default), two sound bars, the Begin and
// listen-again buttons, the task text and the two diagnostic labels. Played only through taps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/memory/IndexOfAnObject.h"
#include "quests/memory/WinningConditionListening.h"
#include "story/FadeControl.h"
#include "tests/support/GlobalState.h"
#include "tests/support/SceneJson.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {

// Plain aggregate: tests name just the fields they change, as in {.variant = ..., .pictures =
// ...}, and designated initializers must follow the declaration order, so reordering fields breaks
// the callers.
struct ListeningSetup {
    const char* variant = "ThreeFour";
    int pictures = 4;
    // More than the fifteen pictures of the largest variant tested, so the pool runs short only
    // when a case asks for it.
    int pool = 17;
    int sounds = -1;  // -1: one per pool picture
    // False leaves out the field that refers to the button, not the button itself: "BeginButton"
    // stays in the scene and can still be tapped.
    bool withBegin = true;
    bool withTask = true;
};

// Objects refer to each other by id ("pic1", "begin"), while tests find them by name ("Picture1",
// "BeginButton"). A renamed id must change in both its refTo or call and its .id.
inline std::string listeningTemplate(const ListeningSetup& s) {
    using namespace fx;
    Json pool = Json::array(), sounds = Json::array();
    // Each pool entry is the same picture; only the sounds tell one entry from another, which is
    // what heardPictures relies on.
    for (int k = 1; k <= s.pool; ++k) pool.push_back("_art\\lm\\pr_shell");
    // A negative count falls back to the pool size: the defaults give n1 to n17, and sounds = 5
    // gives n1 to n5 for a pool of 17.
    for (int k = 1; k <= (s.sounds < 0 ? s.pool : s.sounds); ++k) sounds.push_back("_vos\\_words\\eng\\n" + std::to_string(k));
    // requiredAnswers at the end follows the picture count, so the quest is won only when every
    // picture in the row has been answered.
    Json win = {{"winPRompt", nullptr},
                {"currentGuessinIndex", refTo("guess")},
                {"correctAnswersTxt", refTo("count")},
                {"whatIsTheGoal", "wait"},
                {"whatIsTheGoal2", "look"},
                {"whatIsTheGoal3", "listen"},
                {"whatIsTheGoal4", "answer"},
                {"effectObjects", Json::array({refTo("bar1"), refTo("bar2")})},
                {"ListenAgainButton", refTo("again")},
                {"objImages", pool},
                {"imageVO", sounds},
                {"BeginPromptVO", "_audio\\chime"},
                {"requiredAnswers", s.pictures}};
    if (s.withBegin) win["BeginButton"] = refTo("begin");
    if (s.withTask) win["TaskText"] = refTo("task");
    // The variant is the suffix of both handlers, so "FourFive" wires the buttons to
    // BeginListeningFourFive and ListenAgainFourFive. It must therefore be spelled as the handlers
    // are.
    const std::string v = s.variant;
    std::vector<Obj> children = {
        Obj("Feedback").id("feedback").with("AudioSource"),
        label("Guess").id("guess").at({-600, -500}),
        label("Count").id("count").at({-300, -500}),
        label("TaskText").id("task").at({0, -400}),
        image("Bar1").id("bar1").at({-50, 850}).size({40, 60}),
        image("Bar2").id("bar2").at({50, 850}).size({40, 60}),
        button("BeginButton", {0, -250}, {call("listening", "WinningConditionListening", "BeginListening" + v)}).id("begin"),
        button("ListenAgainButton", {800, -450}, {call("listening", "WinningConditionListening", "ListenAgain" + v)})
            .id("again")
            .with("WidgetGroup"),
    };
    // Pictures are appended in ascending order, which makes scene order equal k. With a step of
    // 115 and a width of 100 they never overlap: picture 1 is centred at x = -755, picture 4 at
    // -410, picture 15 at 855. The first handler has no number, the second is CheckObjectIndex2.
    // All share the one "feedback" source, yet each has an AudioSource of its own.
    for (int k = 1; k <= s.pictures; ++k) {
        const std::string n = std::to_string(k);
        children.push_back(button("Picture" + n, {-870.0f + 115 * float(k), 0},
                                  {call("pic" + n, "IndexOfAnObject", k == 1 ? "CheckObjectIndex" : "CheckObjectIndex" + n)})
                               .id("pic" + n)
                               .tag("ListeningObjs")
                               .size({100, 100})
                               .with("WidgetGroup")
                               .with("AudioSource")
                               .with("IndexOfAnObject", {{"WinningCarrier", refTo("listening")},
                                                         {"CorrectFrame", refTo("frame" + n)},
                                                         {"objectAudioSource", refTo("feedback")},
                                                         {"cheerVO", "_audio\\cheer"},
                                                         {"failSFX", "_audio\\wrong"}})
                               .child(image("Frame" + n).id("frame" + n).size({110, 110})));
    }
    return objects({quest("Listening")
                        .id("listening")
                        .anchors({0, 0}, {1, 1})
                        .size({0, 0})
                        .with("AudioSource")
                        .with("WinningConditionListening", win)
                        .children(children)});
}

// One quest open, in a harness of its own.
struct ListeningQuest {
    // Seconds from the spawn until a press of Begin is accepted.
    static constexpr float kBeginWorks = 12;

    // Declared first and so destroyed last. The raw pointers below point into its scene and do not
    // own what they point to.
    Harness h{contentOptions()};
    std::shared_ptr<Template> templ;
    FadeControl* book = nullptr;
    WinningConditionListening* quest = nullptr;

    // The harness is a member and so already exists when the global state is reset; the reset
    // still comes before any scene object is made. The canvas must be loaded before the quest,
    // which is spawned under it, and the quest pointer can be fetched only after that. One frame
    // then passes before a test looks at anything.
    explicit ListeningQuest(const ListeningSetup& setup) {
        resetGlobalState();
        h.scene(fx::objects({fx::canvas(), fx::Obj("FlipPagesBook").with("FadeControl")}));
        book = h.get("FlipPagesBook").get<FadeControl>();
        templ = h.templ(listeningTemplate(setup));
        h.world().instantiate(*templ->root, &h.get("Canvas"));
        quest = h.get("Listening").get<WinningConditionListening>();
        h.frames(1);
    }

    Object& picture(int k) { return h.get("Picture" + std::to_string(k)); }
    void press(int k) { h.tap(picture(k)); }
    // Waits until Begin works, then presses it.
    void begin() {
        h.seconds(kBeginWorks);
        h.tap("BeginButton");
    }
    // Seconds from the press of Begin until the pictures can be answered: 13.8 with one picture
    // and two more for each further one, so 19.8 for 4 and 41.8 for 15.
    static float answering(int n) { return 13.8f + 2.0f * float(n - 1); }
    bool framed(int k) {
        // A missing frame counts as not framed, and so does one whose parent is inactive.
        const Object* frame = picture(k).findDescendant("Frame" + std::to_string(k));
        return frame && frame->activeInHierarchy();
    }
    std::string text(const char* name) { return h.get(name).get<TextLabel>()->text; }
    float alpha(const char* name) { return h.get(name).get<WidgetGroup>()->alpha; }
    // The pictures' sounds heard so far, by picture (1-based), in the order heard.
    std::vector<int> heardPictures() {
        // Compares each clip played with the clip each picture's source holds now, so a picture
        // that has been given no sound is never reported. Clips that belong to no picture, such as
        // the chime, drop out. A sound played twice is listed twice, which lets tests count
        // replays.
        std::vector<int> out;
        for (const std::string& clip : h.playedClips())
            for (size_t k = 0; k < quest->objects.size(); ++k) {
                auto* source = componentOn<AudioSource>(quest->objects[k].get());
                if (source && source->clip && clip == source->clip->key) out.push_back(int(k) + 1);
            }
        return out;
    }
};

}  // namespace pb::test
