// A harness over the shipped content: the authored root and the generated one (covers,
// sounds, the expanded menu), with the game's static state back at its start values.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "localisation/LanguageManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shell/UIManager.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {

struct ContentTest : ::testing::Test {
    Harness h{contentOptions()};

    void SetUp() override { resetGlobalState(); }

    // Starts the program's way: build index 0 (applied at the end of a frame), then the first
    // frame of the menu.
    void startMenu() {
        ASSERT_TRUE(h.engine().scenes().loadScene(0));
        h.frames(2);
        ASSERT_EQ(h.engine().scenes().activeSceneIndex(), 0);
    }

    std::string text(std::string_view object) {
        auto* label = h.get(object).get<TextLabel>();
        return label ? label->text : "(no label)";
    }

    bool shown(std::string_view object) { return h.world().find(object) != nullptr; }

    void expectNoErrors() {
        for (const auto& line : h.log().lines()) EXPECT_FALSE(line.isError) << line.text;
    }
};

}  // namespace pb::test
