// The hidden pictures quest as a child plays it: press the green button, watch the pictures while
// the covers are open and remember where the one that grows is when each name is said, then
// listen: when a name is said again, press the cover where that picture lies, and again after
// every answer, until no more names come.
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/Object.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr float kGrowing = 1.1f;     // wider than this many times its size: grown
constexpr float kLookAfter = 0.8f;   // seconds from a name to looking at the pictures
constexpr float kPresentation = 60;  // longest wait for the names of the presentation
constexpr float kNoMoreNames = 8;    // quiet after a press this long: the quest is over
constexpr int kMaxPresses = 20;

bool isStoryArt(const Sight& s) { return pictureKey(*s.image).rfind("_art\\", 0) == 0; }
bool isStart(const Sight& s) { return pictureKey(*s.image).find("\\hiddenpictures\\start") != std::string::npos; }

struct Listener {
    Engine& engine;
    const HeadlessAudioDevice& ears;
    size_t heard = 0;

    // The next clip started, waiting at most `seconds`; "" when none came.
    std::string next(float seconds) {
        for (int f = 0; f <= int(seconds * 30); ++f) {
            if (ears.played().size() > heard) return ears.played()[heard++].clip;
            frames(engine, 1);
        }
        return {};
    }
};

SolveResult solveHiddenPictures(Engine& engine, Object& root) {
    const auto* ears = dynamic_cast<const HeadlessAudioDevice*>(&engine.audio());
    if (!ears) return {"nothing to listen with"};
    Listener listen{engine, *ears, ears->played().size()};

    std::map<Object*, float> width;  // each picture's width before the start
    for (const Sight& s : visibleImages(root))
        if (isStoryArt(s)) width[s.object] = s.rect.size.x;
    if (width.empty()) return {"no pictures"};
    const std::vector<Sight> shown = visibleImages(root);
    const auto start = std::find_if(shown.begin(), shown.end(), [](const Sight& s) { return isStart(s); });
    if (start == shown.end()) return {"no start button"};
    tap(engine, *start->object);

    // Where each named picture is.
    std::map<std::string, Object*> where;
    while (where.size() < width.size()) {
        const std::string clip = listen.next(kPresentation);
        if (clip.empty()) return {fmt::format("only {} of {} pictures were named", where.size(), width.size())};
        seconds(engine, kLookAfter);
        // The one growing now; the one named before shrinks back.
        Object* grown = nullptr;
        float most = kGrowing;
        for (const Sight& s : visibleImages(root))
            if (width.count(s.object) && s.rect.size.x / width[s.object] > most) {
                most = s.rect.size.x / width[s.object];
                grown = s.object;
            }
        if (grown) where[clip] = grown;
    }

    for (int press = 0; press < kMaxPresses; ++press) {
        // Prompts are not names: wait for a name.
        std::string clip;
        do clip = listen.next(press == 0 ? kPresentation : kNoMoreNames);
        while (!clip.empty() && !where.count(clip));
        if (clip.empty()) return press > 0 ? SolveResult{} : SolveResult{"no picture was asked for"};
        tap(engine, screenPoint(engine, *where[clip]));
    }
    return {"the names never ran out"};
}

}  // namespace

PB_REGISTER_SOLVER("hiddenpictures", solveHiddenPictures);

}  // namespace pb::test
