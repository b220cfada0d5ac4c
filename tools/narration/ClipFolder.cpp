#include "tools/narration/ClipFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <set>

#include "tools/narration/ClipRecord.h"
#include "tools/narration/Sentences.h"

namespace pb::narration {

namespace fs = std::filesystem;

namespace {

// What this folder's clips look like on disk; other files are not ours to remove.
bool isSound(const fs::path& p) { return p.extension() == ".ogg" || p.extension() == ".wav"; }
bool isTimings(const std::string& name) { return name.front() == '.' && name.ends_with(".timings"); }

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && fs::file_size(p, ec) > 0;
}

// The folder's manifest for the resource store: the clips in their order, so that a clip lost
// later leaves its own place empty instead of moving every later clip up by one.
void writeManifest(const fs::path& folder, const std::vector<Clip>& clips) {
    const fs::path file = folder / kManifest;
    const fs::path temp = folder / (std::string(kManifest) + ".new");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const Clip& c : clips) out << c.file << '\n';
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temp.string() + ": " + std::strerror(errno));
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) throw std::runtime_error("cannot write " + file.string() + ": " + ec.message());
}

}  // namespace

std::string numberedName(size_t number, size_t largest, int minDigits) {
    const int digits = std::max<int>(minDigits, static_cast<int>(std::to_string(largest).size()));
    std::string n = std::to_string(number);
    return std::string(static_cast<size_t>(std::max<int>(0, digits - static_cast<int>(n.size()))), '0') + n + ".ogg";
}

FolderReport updateFolder(const fs::path& where, const std::vector<Clip>& clips, const Synthesiser& synthesiser) {
    const fs::path folder = fs::absolute(where);
    fs::create_directories(folder);
    ClipRecord record(folder);

    std::set<std::string> wanted, wantedTimings;
    std::vector<const Clip*> toMake;
    for (const Clip& c : clips) {
        wanted.insert(c.file);
        if (c.timed) wantedTimings.insert(timingsName(c.file));
        if (record.fingerprint(c.file) != fingerprint(c.text, *c.voice, c.timed) || !present(folder / c.file) ||
            (c.timed && !present(folder / timingsName(c.file))))
            toMake.push_back(&c);
    }
    std::set<std::string> toRemove;
    for (const auto& [file, print] : record.entries())
        if (!wanted.count(file)) toRemove.insert(file);
    std::vector<fs::path> leftovers;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(workPrefix)) leftovers.push_back(e.path());
        else if (isTimings(name) && !wantedTimings.count(name)) leftovers.push_back(e.path());
        else if (name.front() != '.' && isSound(e.path()) && !wanted.count(name)) toRemove.insert(name);
    }
    for (const auto& p : leftovers) fs::remove(p);

    // The record first forgets what is about to change, so it never vouches for a clip that
    // an interruption left half-way between two texts.
    for (const Clip* c : toMake) record.erase(c->file);
    for (const auto& file : toRemove) record.erase(file);
    if (!toMake.empty() || !toRemove.empty()) record.save();

    FolderReport report;
    report.clips = clips.size();
    for (const auto& file : toRemove) {
        std::error_code ec;
        if (fs::remove(folder / file, ec)) ++report.removed;
    }
    for (const Clip* c : toMake) {
        try {
            if (c->timed) {
                const auto sentences = splitSentences(c->text);
                const auto starts = synthesiser.speakSentences(c->text, sentences, *c->voice, folder / c->file);
                writeTimings(folder / timingsName(c->file), c->text, sentences, starts);
            } else {
                synthesiser.speak(c->text, *c->voice, folder / c->file);
            }
        } catch (const SynthesisError& e) {
            throw SynthesisError(c->entry + ": " + e.what());
        }
        record.set(c->file, fingerprint(c->text, *c->voice, c->timed));
        record.save();
        ++report.made;
    }
    writeManifest(folder, clips);
    // Also when nothing changed: the record is the build's proof that this folder is current.
    record.save();
    return report;
}

}  // namespace pb::narration
