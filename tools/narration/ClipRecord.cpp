/*
 * Loads a folder's clip fingerprints into a map on construction and writes the whole map back on
 * save. Changes in between live in memory only, so a caller that must survive an interruption has
 * to save after them.
 */
#include "tools/narration/ClipRecord.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pb::narration {

namespace fs = std::filesystem;

ClipRecord::ClipRecord(fs::path folder) : folder_(std::move(folder)) {
    std::ifstream in(folder_ / fileName);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream fields(line);
        // Exactly two fields are accepted. Skipping spaces at the end may set the fail state, so
        // eof() is asked instead of the stream itself.
        std::string clip, print;
        // A damaged line is skipped: its clip is simply made again.
        if (fields >> clip >> print && (fields >> std::ws).eof()) entries_[clip] = print;
    }
}

std::string ClipRecord::fingerprint(const std::string& clip) const {
    const auto it = entries_.find(clip);
    return it == entries_.end() ? std::string() : it->second;
}

void ClipRecord::save() const {
    const fs::path file = folder_ / fileName;
    const fs::path temp = folder_ / (std::string(fileName) + ".new");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << "# clip and the fingerprint of its text and voice; delete this file to make every clip again\n";
        for (const auto& [clip, print] : entries_) out << clip << ' ' << print << '\n';
        // Flushing brings out buffered write errors before the old record is replaced; the block
        // then closes the file ahead of the rename.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temp.string() + ": " + std::strerror(errno));
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) throw std::runtime_error("cannot write " + file.string() + ": " + ec.message());
}

}  // namespace pb::narration
