// scenegen: expands a scene source with repeated parts into a plain scene file, or a source
// with "files" into a folder of files (see SceneExpand.h for the form of a source).
//
//   scenegen [--texts DIR] [--depfile FILE] SOURCE OUTPUT
//   scenegen [--texts DIR] [--depfile FILE] --files SOURCE FOLDER
//   scenegen [--texts DIR] [--depfile FILE] --quest-sets COMPOSITION SOURCES ROOT
//
// --texts is the folder of the story texts. --depfile writes the text files read, for the
// build tool (the target is OUTPUT, or FOLDER/.files). With --files, FOLDER belongs to the
// source: its other .json files are removed, and ".files" lists what was written (it is written
// last, so the build sees a finished folder). With --quest-sets, ROOT/_quest_game_scenes/ and
// ROOT/quest-plays.json belong to the tool (QuestSets.h); ".sets" in that folder is written last.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/scenegen/QuestSets.h"
#include "tools/scenegen/SceneExpand.h"

namespace fs = std::filesystem;

namespace {

using pb::scenegen::Error;

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) throw Error("cannot read " + file.string());
    return text.str();
}

void writeText(const fs::path& file, const std::string& text) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary);
    f << text;
    f.close();
    if (!f) throw Error("cannot write " + file.string());
}

// Make's form, which Ninja reads too: "target: source text ...", spaces escaped. The source is
// always there: CMake drops a depfile without dependencies, and the build then redoes the target.
std::string depfileText(const fs::path& target, const fs::path& source, const std::vector<fs::path>& read) {
    auto escaped = [](const fs::path& p) {
        std::string out;
        for (char c : p.string()) {
            if (c == ' ' || c == '#') out += '\\';
            if (c == '$') out += '$';
            out += c;
        }
        return out;
    };
    std::string out = escaped(target) + ": " + escaped(source);
    for (const auto& p : read) out += " " + escaped(p);
    return out + "\n";
}

void writeFolder(const fs::path& folder, const std::vector<pb::scenegen::File>& files, const std::string& source) {
    // An empty folder would start a story with no pages and nothing said.
    if (files.empty())
        throw Error(source + ": no files to write: the folder " + folder.filename().string() + " would be empty");
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::set<std::string> keep;
    std::string list;
    for (const auto& f : files) {
        writeText(folder / (f.name + ".json"), f.text);
        keep.insert(f.name + ".json");
        list += f.name + ".json\n";
    }
    // Files of rows that are gone would still be loaded from the folder.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".json" && !keep.count(name)) fs::remove(entry.path(), ec);
    }
    writeText(folder / ".files", list);
}

// The quest sets under `root`; set folders and templates that are no longer made go.
fs::path writeQuestSets(const fs::path& root, const std::vector<pb::scenegen::OutFile>& files) {
    const fs::path sets = root / "_quest_game_scenes";
    std::set<fs::path> keep;
    for (const auto& f : files) {
        writeText(root / f.path, f.text);
        keep.insert(root / f.path);
        keep.insert((root / f.path).parent_path());
    }
    std::error_code ec;
    for (const auto& folder : fs::directory_iterator(sets, ec)) {
        if (!folder.is_directory()) continue;
        if (!keep.count(folder.path())) {
            fs::remove_all(folder.path(), ec);
            continue;
        }
        for (const auto& entry : fs::directory_iterator(folder.path(), ec))
            if (entry.path().extension() == ".json" && !keep.count(entry.path())) fs::remove(entry.path(), ec);
    }
    const fs::path stamp = sets / ".sets";
    writeText(stamp, std::to_string(files.size()) + " files\n");
    return stamp;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    pb::scenegen::Options options;
    fs::path depfile;
    bool several = false, questSets = false;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "--texts" || args[i] == "--depfile") && i + 1 < args.size()) {
            (args[i] == "--texts" ? options.texts : depfile) = args[i + 1];
            ++i;
        } else if (args[i] == "--files") {
            several = true;
        } else if (args[i] == "--quest-sets") {
            questSets = true;
        } else {
            rest.push_back(args[i]);
        }
    }
    if (questSets) {
        if (rest.size() != 3) {
            std::fprintf(stderr, "usage: scenegen [--texts DIR] [--depfile FILE] --quest-sets COMPOSITION SOURCES ROOT\n");
            return 2;
        }
        std::vector<fs::path> read;
        options.read = &read;
        try {
            const fs::path stamp = writeQuestSets(rest[2], pb::scenegen::composeQuestSets(rest[0], rest[1], options));
            if (!depfile.empty()) writeText(depfile, depfileText(stamp, rest[0], read));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "scenegen: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (rest.size() != 2) {
        std::fprintf(stderr, "usage: scenegen [--texts DIR] [--depfile FILE] [--files] SOURCE OUTPUT\n");
        return 2;
    }
    const fs::path source = rest[0], output = rest[1];
    std::vector<fs::path> read;
    options.read = &read;
    try {
        const std::string text = readText(source);
        const std::string name =
            "content/" + source.parent_path().filename().string() + "/" + source.filename().string();
        if (several)
            writeFolder(output, pb::scenegen::expandFiles(text, name, options), name);
        else
            writeText(output, pb::scenegen::expand(text, name, options));
        if (!depfile.empty()) writeText(depfile, depfileText(several ? output / ".files" : output, source, read));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scenegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
