/*
 * Scans a source tree and reports include lines that cross its layers. The set of top folders at
 * the root is gathered first, because it decides which quoted paths count as ours; then each
 * source file is read line by line, and every include found is tested against all the rules. Paths
 * are compared as text relative to the root with forward slashes, and nothing is preprocessed or
 * resolved. One include can yield several violations, and the result is sorted because directory
 * iteration has no fixed order.
 */
#include "tests/layering/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <tuple>

namespace pb::layering {

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string path;
    bool quoted = false;
};

// The pattern is anchored at the start, so an include after // is ignored, while spaces around the
// # are accepted.
std::optional<Include> includeOf(const std::string& line) {
    static const std::regex re(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::smatch m;
    if (!std::regex_search(line, m, re)) return std::nullopt;
    return Include{m[2].str(), m[1].str() == "\""};
}

// The added slash compares whole folder names: platform/a.h is under platform, platformer/a.h is
// not.
bool under(const std::string& path, const std::string& folder) { return path.starts_with(folder + "/"); }

// The folder after quests/ ("common", or a family); empty outside quests/.
std::string questFolder(const std::string& path) {
    if (!under(path, "quests")) return {};
    // 7 is the length of "quests/": quests/jigsaw/Board.cpp leaves jigsaw/Board.cpp and gives
    // jigsaw. A file directly in quests/ has no further slash and gives an empty name, which
    // exempts it from the family rule.
    const std::string rest = path.substr(7);
    const auto slash = rest.find('/');
    return slash == std::string::npos ? std::string() : rest.substr(0, slash);
}

bool isSdl(const Include& inc) {
    const std::string name = fs::path(inc.path).filename().string();
    return under(inc.path, "SDL2") || name == "SDL.h" || name.starts_with("SDL_");
}

// The rules, each given the including file and what it includes, both from the root; `ours` is
// the set of the root's top folders.
std::vector<std::string> broken(const std::string& file, const Include& inc, const std::set<std::string>& ours) {
    std::vector<std::string> out;
    if (isSdl(inc) && !under(file, "platform/sdl") && !under(file, "tests/platform/sdl"))
        out.push_back("only platform/sdl includes SDL");
    // The SDL rule comes first because it also covers angle brackets; the rules below judge only
    // quoted paths that begin with one of our top folders.
    if (!inc.quoted) return out;
    const auto slash = inc.path.find('/');
    if (slash == std::string::npos || !ours.contains(inc.path.substr(0, slash))) return out;

    if (under(file, "platform") && !under(inc.path, "platform")) out.push_back("platform/ includes no game code");
    const std::string from = questFolder(file), to = questFolder(inc.path);
    // The rule also binds common itself: from common, an include of a family is reported.
    if (!from.empty() && !to.empty() && to != from && to != "common")
        out.push_back("a quest family includes no other family");
    if (under(file, "quests") && under(inc.path, "story") && inc.path != "story/QuestSeam.h")
        out.push_back("a quest includes nothing of story/ but story/QuestSeam.h");
    if (under(file, "shell") && under(inc.path, "localisation")) out.push_back("shell/ includes nothing of localisation/");
    return out;
}

// Only the first path component is tested for the prefixes, so build-debug at the root is skipped
// but tools/build is not.
bool skipped(const fs::path& relative) {
    const std::string first = relative.begin()->string();
    return first.starts_with("build") || first.starts_with(".") || relative == fs::path("tests/data");
}

bool isSource(const fs::path& p) {
    static const std::set<std::string> kinds{".h", ".hpp", ".cpp", ".cc", ".inl"};
    return kinds.contains(p.extension().string());
}

}  // namespace

std::vector<Violation> check(const fs::path& root) {
    std::set<std::string> ours;
    for (const auto& e : fs::directory_iterator(root))
        if (e.is_directory()) ours.insert(e.path().filename().string());

    std::vector<Violation> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        if (it->is_directory()) {
            // This must happen before the iterator advances, or the loop would descend into the
            // folder.
            if (skipped(relative)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !isSource(relative)) continue;
        const std::string file = relative.generic_string();
        std::ifstream in(it->path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (const auto inc = includeOf(line))
                for (auto& rule : broken(file, *inc, ours)) out.push_back({file, n, std::move(rule), inc->path});
    }
    std::sort(out.begin(), out.end(), [](const Violation& a, const Violation& b) {
        return std::tie(a.file, a.line, a.rule) < std::tie(b.file, b.line, b.rule);
    });
    return out;
}

std::string describe(const Violation& v) {
    return v.file + ":" + std::to_string(v.line) + ": " + v.rule + " (includes " + v.included + ")";
}

}  // namespace pb::layering
