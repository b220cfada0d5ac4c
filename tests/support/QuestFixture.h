// QuestTest: a quest template opened as the story opens one: spawned under a canvas beside the
// story controller ("FlipPagesBook" with its FadeControl), which takes the win, over the
// shipped content. What the quest tests of every family ask: the win, what is shown and which
// clips were played. The including test program defines PB_CONTENT and PB_GENERATED_CONTENT.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "story/FadeControl.h"
#include "story/QuestSeam.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneJson.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {

struct QuestTest : ::testing::Test {
    Harness h{contentOptions()};
    std::shared_ptr<Template> questTemplate;
    FadeControl* book = nullptr;

    void SetUp() override { resetGlobalState(); }

    void open(const std::string& templ) {
        h.scene(fx::objects({fx::canvas(), fx::Obj("FlipPagesBook").with("FadeControl")}));
        book = h.get("FlipPagesBook").get<FadeControl>();
        questTemplate = h.templ(templ);
        h.world().instantiate(*questTemplate->root, &h.get("Canvas"));
        h.frames(1);
    }

    bool won() { return quest::winReported(&h.get("FlipPagesBook")); }
    bool shown(std::string_view name) { return h.world().find(name) != nullptr; }
    // The examples shown ("Example0" ...), by number.
    std::vector<int> shownExamples(int count) {
        std::vector<int> out;
        for (int k = 0; k < count; ++k)
            if (shown(fmt::format("Example{}", k))) out.push_back(k);
        return out;
    }
    // The keys of the clips played so far, without their file endings.
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (std::string c : h.playedClips()) out.push_back(c.substr(0, c.rfind('.')));
        return out;
    }
    size_t timesPlayed(std::string_view clip) {
        size_t n = 0;
        for (const auto& c : played()) n += c == clip;
        return n;
    }
};

}  // namespace pb::test
