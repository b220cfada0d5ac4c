// The imagery quest as a small template, spawned under a canvas beside a story controller, over
// the shipped sounds: `count` examples ("Example0" ...), each with a right button ("Right0" ...),
// a wrong one ("Wrong0" ...) and its hidden text ("Hidden0" ...); the win condition lists the
// first `listed` of them. Everything is moved through the input path.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Template.h"
#include "quests/finding/WinningConditionImagery.h"
#include "story/FadeControl.h"
#include "story/QuestSeam.h"
#include "tests/support/QuestFixture.h"
#include "tests/support/SceneJson.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {

// Writes a small imagery quest as template text and gives the tests shorthand for reaching its
// running parts. Objects refer to each other by id, so the ids set on the examples, praises and
// hidden texts must agree with the references in the buttons and the win condition. Tests open the
// text first, then find objects by names such as Right0 and time their waits by the length of this
// clip.
inline constexpr const char* kVoice = "_audio\\tap";

// With count 3 and listed 2 all three examples are built but the win condition gets only ex0 and
// ex1. A listed above count adds nothing, since references are written only for examples that are
// built.
inline std::string imageryQuest(int count = 3, int listed = 3) {
    using namespace fx;
    Obj root = quest("Imagery").id("imagery").anchors({0, 0}, {1, 1}).size({0, 0}).with("AudioSource");
    Json examples = Json::array();
    for (int k = 0; k < count; ++k) {
        const std::string ex = fmt::format("ex{}", k), hidden = fmt::format("Hidden{}", k),
                          praise = fmt::format("Praise{}", k);
        Obj example = widget(fmt::format("Example{}", k)).id(ex);
        int i = 0;
        for (const char* kind : {"Right", "Wrong"}) {
            const std::string id = fmt::format("{}{}", kind, k);
            // The index sets both place and handler: Right has 0, so x is -200 and the call is
            // CorrectAnswer; Wrong has 1, so x is 200 and the call is IncorrectAnswer.
            example.child(button(id, {float(i * 400 - 200), -200},
                                 {call(id, "ImageryMechanics", i == 0 ? "CorrectAnswer" : "IncorrectAnswer")})
                              .id(id)
                              .with("ImageryMechanics", {{"sounds", refTo("imagery")},
                                                         {"voice", kVoice},
                                                         {"correctSFX", "_audio\\cheer"},
                                                         {"incorrectSFX", "_audio\\wrong"},
                                                         {"winTxt", refTo(praise)},
                                                         {"missingText", refTo(hidden)},
                                                         {"winCarrier", refTo("imagery")}}));
            ++i;
        }
        example.child(widget(hidden).id(hidden).at({0, 100}).with("WidgetGroup").child(label(hidden + "Text", "x")));
        example.child(label(praise, "Well done!").id(praise).at({600, 0}));
        root.child(example);
        if (k < listed) examples.push_back(refTo(ex));
    }
    root.child(label("Counter", "").id("counter").at({800, 450}));
    root.child(label("AllFound", "All found!").id("ulti").at({-600, 0}));
    // The count starts at 7 on purpose: a test that reads 0 after opening then proves the reset,
    // which a starting 0 would hide.
    return objects({root.with("WinningConditionImagery", {{"winPRompt", nullptr},
                                                          {"examples", examples},
                                                          {"correctlyAnswredCounterDebug", refTo("counter")},
                                                          {"correctlyAnswered", 7},
                                                          {"ultiWinTxt", refTo("ulti")}})});
}

struct ImageryTest : QuestTest {
    // Read from the loaded clip, so the waits in the tests follow the real sound and not a copied
    // number.
    float voiceLength() { return float(h.engine().resources().load<AudioClip>(kVoice)->length); }
    // Dereferences the component straight away, so the quest must be open before this is called.
    WinningConditionImagery& win() { return *h.get("Imagery").get<WinningConditionImagery>(); }
};

}  // namespace pb::test
