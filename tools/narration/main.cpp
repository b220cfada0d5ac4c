// narration: speaks the texts of the picture book into clips at build time.
//
//   narration [OPTIONS] story LANGUAGE TEXTFILE PAGE_FOLDER QUEST_FOLDER [SPOKEN_PAGES]
//   narration [OPTIONS] cheers CHEERFILE FOLDER
//   narration [OPTIONS] words LANGUAGE WORDFILE FOLDER
//
//   --espeak PROGRAM   the speech synthesiser (default espeak-ng, looked up in PATH)
//   --sox PROGRAM      the audio converter (default sox)
//
// A story gives page clips 001.ogg, 002.ogg, ... (pages 1 to SPOKEN_PAGES, or every page), each
// with the timings of its sentences (.001.timings, ...), and quest clips 00.ogg, 01.ogg, ...;
// the cheers give win_LANGUAGE.ogg; the words give KEY.ogg.
// Only clips whose text or voice changed are made again. One line on standard output says what
// was done; a failure names the file and the entry, and exits with 1.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/narration/CheerText.h"
#include "tools/narration/ClipFolder.h"
#include "tools/narration/Synthesiser.h"
#include "tools/narration/Voice.h"
#include "tools/narration/WordText.h"
#include "tools/storytext/StoryText.h"

namespace {

namespace fs = std::filesystem;
using namespace pb::narration;

constexpr const char* usage =
    "usage: narration [--espeak PROGRAM] [--sox PROGRAM] story LANGUAGE TEXTFILE PAGE_FOLDER QUEST_FOLDER "
    "[SPOKEN_PAGES]\n"
    "       narration [--espeak PROGRAM] [--sox PROGRAM] cheers CHEERFILE FOLDER\n"
    "       narration [--espeak PROGRAM] [--sox PROGRAM] words LANGUAGE WORDFILE FOLDER\n";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string seconds(std::chrono::steady_clock::time_point start) {
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", s);
    return buf;
}

std::string count(size_t n, const std::string& what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

std::string changes(const FolderReport& a, const FolderReport& b = {}) {
    std::string s = std::to_string(a.made + b.made) + " redone";
    if (a.removed + b.removed) s += ", " + std::to_string(a.removed + b.removed) + " removed";
    return s;
}

std::string story(const std::vector<std::string>& args, const Synthesiser& synthesiser) {
    if (args.size() != 4 && args.size() != 5) throw UsageError("story takes 4 or 5 arguments");
    const Voice* voice = voiceFor(args[0]);
    if (!voice) throw UsageError("no voice for the language \"" + args[0] + "\" (eng, ger, esp, cro, hun)");
    const fs::path file = args[1];
    size_t spoken = SIZE_MAX;
    if (args.size() == 5) {
        try {
            spoken = std::stoul(args[4]);
        } catch (const std::exception&) {
            throw UsageError("SPOKEN_PAGES is not a number: " + args[4]);
        }
    }
    const auto text = pb::storytext::read(file);
    const size_t pages = std::min(spoken, text.pages.size());
    // An empty folder would read a story, or open its quests, in silence with nothing said.
    if (pages == 0) throw std::runtime_error(file.filename().string() + ": no pages: the folder " + args[2] + " would be empty");
    if (text.quests.empty())
        throw std::runtime_error(file.filename().string() + ": no quests: the folder " + args[3] + " would be empty");

    std::vector<Clip> pageClips, questClips;
    for (size_t k = 1; k <= pages; ++k)
        pageClips.push_back({numberedName(k, pages, 3), "page " + std::to_string(k), text.pages[k - 1], voice, true});
    for (size_t q = 0; q < text.quests.size(); ++q)
        questClips.push_back(
            {numberedName(q, text.quests.size() - 1, 2), "quest " + std::to_string(q), text.quests[q], voice});

    const std::string where = file.filename().string() + ", ";
    FolderReport p, q;
    try {
        p = updateFolder(args[2], pageClips, synthesiser);
        q = updateFolder(args[3], questClips, synthesiser);
    } catch (const SynthesisError& e) {
        throw SynthesisError(where + e.what());
    }
    std::string counted = count(pages, "page");
    if (spoken != SIZE_MAX && pages < spoken) counted = std::to_string(pages) + " of " + count(spoken, "page");
    return file.stem().string() + ": " + counted + ", " + count(questClips.size(), "quest") + ", " + changes(p, q);
}

std::string cheers(const std::vector<std::string>& args, const Synthesiser& synthesiser) {
    if (args.size() != 2) throw UsageError("cheers takes 2 arguments");
    const fs::path file = args[0];
    std::vector<Clip> clips;
    for (const Cheer& c : readCheers(file))
        clips.push_back({"win_" + c.language + ".ogg", c.language, c.text, voiceFor(c.language)});
    FolderReport r;
    try {
        r = updateFolder(args[1], clips, synthesiser);
    } catch (const SynthesisError& e) {
        throw SynthesisError(file.filename().string() + ", " + e.what());
    }
    return file.stem().string() + ": " + count(clips.size(), "cheer") + ", " + changes(r);
}

std::string words(const std::vector<std::string>& args, const Synthesiser& synthesiser) {
    if (args.size() != 3) throw UsageError("words takes 3 arguments");
    const Voice* voice = voiceFor(args[0]);
    if (!voice) throw UsageError("no voice for the language \"" + args[0] + "\" (eng, ger, esp, cro, hun)");
    const fs::path file = args[1];
    std::vector<Clip> clips;
    for (const Word& w : readWords(file))
        clips.push_back({w.key + ".ogg", "word \"" + w.key + "\" (" + args[0] + ")", w.text, voice});
    FolderReport r;
    try {
        r = updateFolder(args[2], clips, synthesiser);
    } catch (const SynthesisError& e) {
        throw SynthesisError(file.filename().string() + ", " + e.what());
    }
    return file.stem().string() + ": " + count(clips.size(), "word") + ", " + changes(r);
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    Programs programs;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--espeak" || a == "--sox") && i + 1 < argc) {
            (a == "--espeak" ? programs.synthesiser : programs.converter) = argv[++i];
        } else if (a == "-h" || a == "--help") {
            std::fputs(usage, stdout);
            return 0;
        } else {
            args.push_back(a);
        }
    }
    try {
        if (args.empty()) throw UsageError("nothing to do");
        const std::string command = args.front();
        args.erase(args.begin());
        const Synthesiser synthesiser(programs);
        std::string done;
        if (command == "story") done = story(args, synthesiser);
        else if (command == "cheers") done = cheers(args, synthesiser);
        else if (command == "words") done = words(args, synthesiser);
        else throw UsageError("unknown command \"" + command + "\"");
        std::printf("narration %s, %s\n", done.c_str(), seconds(start).c_str());
    } catch (const UsageError& e) {
        std::fprintf(stderr, "narration: %s\n%s", e.what(), usage);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "narration: %s\n", e.what());
        return 1;
    }
    return 0;
}
