// The listening quest as a child plays it: press the big green button until it flies away, listen
// to the names that are said while the pictures are gone, and once the pictures are back (with
// the button to hear them again), tap them in the order their names were heard. A name is the
// picture's own: a child who hears "crab" taps the crab.
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr std::string_view kBegin = "_quests\\listening\\begin";
constexpr std::string_view kAgain = "_quests\\listening\\again";
constexpr std::string_view kName = "thing_";
constexpr float kPressEvery = 0.5f;
constexpr float kBeginLimit = 20;
constexpr float kListenLimit = 60;
constexpr float kSettle = 0.7f;
constexpr float kAfterTap = 0.4f;

// The last part of a key, without its folder and its file type.
std::string_view leaf(std::string_view key) {
    if (const size_t slash = key.rfind('\\'); slash != std::string_view::npos) key.remove_prefix(slash + 1);
    if (const size_t dot = key.rfind('.'); dot != std::string_view::npos) key = key.substr(0, dot);
    return key;
}

bool isPicture(const std::string& key, std::string_view which) { return key.rfind(which, 0) == 0; }

const Sight* shownWith(const std::vector<Sight>& shown, std::string_view which) {
    for (const Sight& s : shown)
        if (isPicture(pictureKey(*s.image), which)) return &s;
    return nullptr;
}

// What a picture is called: its art name without the kind in front ("pr_shell" is a shell).
std::string calledOf(const Sight& s) {
    const std::string key = pictureKey(*s.image);
    const std::string_view name = leaf(key);
    const size_t kind = name.find('_');
    return std::string(kind == std::string_view::npos ? name : name.substr(kind + 1));
}

SolveResult solveListening(Engine& engine, Object& root) {
    // Waiting: the button takes a while to work; it flies off once pressed.
    size_t heardBefore = 0;
    bool begun = false;
    for (float t = 0; t < kBeginLimit && !begun; t += kPressEvery) {
        const std::vector<Sight> shown = visibleImages(root);
        const Sight* begin = shownWith(shown, kBegin);
        if (!begin) return {"no green button to begin with"};
        const Vec2 before = begin->centre();
        heardBefore = heard(engine).size();
        tap(engine, *begin->object);
        seconds(engine, kPressEvery);
        const std::vector<Sight> after = visibleImages(root);
        const Sight* now = shownWith(after, kBegin);
        begun = !now || now->centre().y != before.y;
    }
    if (!begun) return {fmt::format("the green button did nothing for {} s", kBeginLimit)};

    // Looking and listening, until the pictures can be answered.
    float waited = 0;
    while (!shownWith(visibleImages(root), kAgain)) {
        if ((waited += kPressEvery) > kListenLimit) return {"the pictures never came back"};
        seconds(engine, kPressEvery);
    }
    seconds(engine, kSettle);

    std::vector<std::string> names;
    const std::vector<Heard> all = heard(engine);
    for (size_t k = heardBefore; k < all.size(); ++k) {
        const std::string_view clip = leaf(all[k].clip);
        if (clip.starts_with(kName)) names.emplace_back(clip.substr(kName.size()));
    }
    if (names.empty()) return {"no names were heard"};

    for (const std::string& name : names) {
        const std::vector<Sight> shown = visibleImages(root);
        const auto it = std::find_if(shown.begin(), shown.end(),
                                     [&](const Sight& s) { return s.image && calledOf(s) == name; });
        if (it == shown.end()) return {fmt::format("heard \"{}\" but no such picture is shown", name)};
        tap(engine, *it->object);
        seconds(engine, kAfterTap);
    }
    return {};
}

}  // namespace

PB_REGISTER_SOLVER("listening", solveListening);

}  // namespace pb::test
