// A long run of random taps, drags and typing over every scene of the build table, as a
// child who presses everything would, drawn every few actions: nothing may crash or log an
// error, whatever scene the taps lead to. tests/soak plays the same for as long as asked.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <set>

#include "tests/content/ContentFixture.h"
#include "tests/content/RandomPlayer.h"

namespace pb::test {
// How a scene shows in test names and messages.
inline void PrintTo(const PlayScene& s, std::ostream* os) { *os << s.entry.displayName() << " (seed " << s.seed << ")"; }

namespace {

constexpr uint64_t kFirstSeed = 1000;
constexpr int kDrawEvery = 5;

std::vector<PlayScene> scenes() { return playScenes(std::filesystem::path(PB_CONTENT) / "build.json", kFirstSeed); }

TEST(RandomPlaySeeds, EverySceneHasItsOwn) {
    const auto all = scenes();
    std::set<uint64_t> seeds;
    for (const auto& s : all) seeds.insert(s.seed);
    EXPECT_EQ(seeds.size(), all.size());
}

struct RandomPlay : ::testing::TestWithParam<PlayScene> {};

TEST_P(RandomPlay, NothingBreaks) {
    const PlayScene& s = GetParam();
    resetGlobalState();
    Harness h(contentOptions());
    RandomPlayer player(h, s.seed, kDrawEvery);
    ASSERT_TRUE(player.start(s.entry));
    player.play(400);
    EXPECT_EQ(player.framesDrawn(), 400 / kDrawEvery);
    size_t loads = 0;
    for (const auto& line : h.log().lines()) {
        EXPECT_FALSE(line.isError) << line.text;
        if (line.text.rfind("scene: ", 0) == 0) ++loads;
    }
    // The presses got somewhere: from this scene, others were reached and left again.
    EXPECT_GT(loads, 2u);
    resetGlobalState();
}

INSTANTIATE_TEST_SUITE_P(BuildTable, RandomPlay, ::testing::ValuesIn(scenes()),
                         [](const ::testing::TestParamInfo<PlayScene>& info) {
                             std::string n;
                             for (char c : info.param.entry.displayName())
                                 if (std::isalnum(static_cast<unsigned char>(c))) n += c;
                             return n + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace pb::test
