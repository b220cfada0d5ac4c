// A long run of random taps, drags and typing over every scene of the build table, as a
// child who presses everything would: nothing may crash or log an error, whatever scene the
// taps lead to.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>

#include "platform/core/Random.h"
#include "platform/scene/BuildTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "tests/content/ContentFixture.h"

namespace pb {
// How a scene shows in test names and messages.
inline void PrintTo(const SceneEntry& e, std::ostream* os) { *os << e.displayName(); }
}  // namespace pb

namespace pb::test {
namespace {

// Random points over the whole window, with a bias to its middle where the buttons are.
Vec2 somewhere(Random& r, const Screen& s) {
    const float x = r.range(0.0f, 1.0f), y = r.range(0.0f, 1.0f);
    const bool middle = r.range(0, 3) > 0;
    const float fx = middle ? 0.15f + 0.7f * x : x, fy = middle ? 0.15f + 0.7f * y : y;
    return {fx * float(s.width), fy * float(s.height)};
}

// Something that looks pressable: an active button or input field.
Object* pressable(Harness& h, Random& r) {
    std::vector<Object*> found;
    for (Object* o : h.world().sceneOrder())
        if (o->activeInHierarchy() && !o->destroyed() && (o->get<Button>() || o->get<InputField>()))
            found.push_back(o);
    return found.empty() ? nullptr : found[static_cast<size_t>(r.range(0, static_cast<int>(found.size())))];
}

void play(Harness& h, Random& r, int steps) {
    for (int i = 0; i < steps; ++i) {
        const Screen& s = h.engine().screen();
        switch (r.range(0, 7)) {
            case 0:
            case 1:
            case 2:
                if (Object* o = pressable(h, r))
                    h.tap(*o);
                else
                    h.tapAt(somewhere(r, s));
                break;
            case 6:
                h.tapAt(somewhere(r, s));
                break;
            case 3:
                h.dragPath({somewhere(r, s), somewhere(r, s)}, r.range(1, 6));
                break;
            case 4:
                h.engine().events().typeText(r.range(0, 2) ? "Ana" : "čőüñ¡ ẞ");
                if (r.range(0, 2)) h.engine().events().backspace();
                h.frames(1);
                break;
            default:
                h.frames(r.range(1, 40));
        }
    }
}

std::vector<SceneEntry> buildTableEntries() {
    auto table = BuildTable::fromFile(std::filesystem::path(PB_CONTENT) / "build.json");
    return table.ok() ? table.value.entries() : std::vector<SceneEntry>{};
}

struct RandomPlay : ::testing::TestWithParam<SceneEntry> {};

TEST_P(RandomPlay, NothingBreaks) {
    const SceneEntry& e = GetParam();
    resetGlobalState();
    Harness h(contentOptions());
    Random r(static_cast<uint64_t>(e.index + 1000));
    if (e.index >= 0)
        ASSERT_TRUE(h.engine().scenes().loadScene(e.index));
    else
        ASSERT_TRUE(h.engine().scenes().loadScene(e.name));
    h.frames(2);
    play(h, r, 400);
    size_t loads = 0;
    for (const auto& line : h.log().lines()) {
        EXPECT_FALSE(line.isError) << line.text;
        if (line.text.rfind("scene: ", 0) == 0) ++loads;
    }
    // The presses got somewhere: from this scene, others were reached and left again.
    EXPECT_GT(loads, 2u);
    resetGlobalState();
}

INSTANTIATE_TEST_SUITE_P(BuildTable, RandomPlay, ::testing::ValuesIn(buildTableEntries()),
                         [](const ::testing::TestParamInfo<SceneEntry>& info) {
                             std::string n;
                             for (char c : info.param.displayName())
                                 if (std::isalnum(static_cast<unsigned char>(c))) n += c;
                             return n + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace pb::test
