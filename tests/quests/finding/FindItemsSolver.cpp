// Find items as a child plays it: listen to the list being read, then look for each word's thing
// in the picture and tap it; a thing with a check mark on it is found already. A word is known as
// a child knows it: by what it names in the words of the quests (thing_<name> is the picture
// <name>), in whichever language the list is written. Taps before the things answer change
// nothing, so the child waits a moment and tries again.
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/Solver.h"

namespace pb::test {

namespace {

constexpr int kMaxRounds = 40;
constexpr float kAfterTap = 0.3f, kBetweenRounds = 1;
constexpr std::string_view kThing = "thing_";

// What each word of the five languages names: "Muschel" -> "shell".
const std::multimap<std::string, std::string>& namesOfWords() {
    static const std::multimap<std::string, std::string> names = [] {
        std::multimap<std::string, std::string> out;
        for (const char* lang : {"eng", "ger", "esp", "cro", "hun"}) {
            std::ifstream in(fmt::format("{}/_texts/words_{}.txt", PB_CONTENT, lang));
            for (std::string line; std::getline(in, line);) {
                const size_t colon = line.find(':');
                if (!line.starts_with(kThing) || colon == std::string::npos) continue;
                const size_t text = line.find_first_not_of(' ', colon + 1);
                if (text != std::string::npos)
                    out.emplace(line.substr(text), line.substr(kThing.size(), colon - kThing.size()));
            }
        }
        return out;
    }();
    return names;
}

// A picture's key without its file ending.
std::string stem(const Sight& s) {
    const std::string key = pictureKey(*s.image);
    return key.substr(0, key.rfind('.'));
}

bool shows(const Sight& s, const std::string& name) {
    const std::string key = stem(s);
    return key.ends_with("\\pr_" + name) || key.ends_with("\\ch_" + name);
}

bool isCheck(const Sight& s) { return stem(s).ends_with("\\check"); }

SolveResult solveFindItems(Engine& engine, Object& root) {
    for (int round = 0; round < kMaxRounds; ++round) {
        const std::vector<Sight> shown = visibleImages(root);
        int words = 0;
        for (const Sight& word : visibleTexts(root)) {
            const auto [from, to] = namesOfWords().equal_range(word.text->text);
            if (from == to) continue;
            ++words;
            for (auto it = from; it != to; ++it)
                for (const Sight& thing : shown) {
                    if (!shows(thing, it->second)) continue;
                    const bool found = std::any_of(shown.begin(), shown.end(), [&](const Sight& s) {
                        return isCheck(s) && thing.rect.contains(s.centre());
                    });
                    if (found) continue;
                    tap(engine, screenPoint(engine, thing.centre()));
                    seconds(engine, kAfterTap);
                }
        }
        if (round == 0 && words == 0) return {"no word of the list names a thing"};
        if (words == 0) return {};
        seconds(engine, kBetweenRounds);
    }
    return {"the list never emptied"};
}

}  // namespace

PB_REGISTER_SOLVER("finditems", solveFindItems);

}  // namespace pb::test
