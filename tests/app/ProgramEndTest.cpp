// When the program ends, what its run saved is on disk: the settings file closed (nothing left
// in its journal), the spoken name's clips made, and what it printed written out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/store/Settings.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

TEST(ProgramEnd, WhatTheRunSavedIsOnDiskWhenTheProcessHasEnded) {
    test::TempDir data;
    const std::string out = test::commandOutput(std::string(PB_PICTUREBOOK) + " --headless --script " + PB_CONTENT +
                                                "/_routes/first_start_eng.scenario --data-dir " + data.path().string() +
                                                " 2>&1; echo exit $?");
    EXPECT_NE(out.find("first_start_eng.scenario: passed\nexit 0"), std::string::npos) << out;

    EXPECT_FALSE(fs::exists(data.path() / "settings.db-wal"));
    Settings stored(data.path() / "settings.db");
    EXPECT_EQ(stored.getString("PlayerName"), "Anna");
    int clips = 0;
    for (const auto& e : fs::directory_iterator(data.path()))
        if (e.path().filename().string().starts_with("spoken-name-") && e.path().extension() == ".wav" &&
            fs::file_size(e.path()) > 1000)
            ++clips;
    EXPECT_EQ(clips, 5);
}

}  // namespace
}  // namespace pb
