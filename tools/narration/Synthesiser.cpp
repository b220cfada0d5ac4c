#include "tools/narration/Synthesiser.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "tools/narration/Subprocess.h"

namespace pb::narration {

namespace fs = std::filesystem;

namespace {

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Removes the work files whatever way speak() leaves.
struct WorkFiles {
    std::vector<fs::path> paths;
    ~WorkFiles() {
        std::error_code ec;
        for (const auto& p : paths) fs::remove(p, ec);
    }
};

void run(const std::vector<std::string>& argv) {
    const ProcessResult r = runProcess(argv);
    if (!r.ok()) throw SynthesisError(argv[0] + " failed (" + r.describe() + ")");
}

}  // namespace

std::string spokenText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (c != '\n') {
            out += c;
            continue;
        }
        while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
        // A line that ends its own sentence needs nothing more; another gets a comma's pause.
        const bool closed = out.empty() || std::string_view(".!?,;:").find(out.back()) != std::string_view::npos ||
                            out.ends_with("\xE2\x80\xA6");  // …
        out += closed ? " " : ", ";
    }
    return out;
}

void Synthesiser::speak(std::string_view text, const Voice& voice, const fs::path& clip) const {
    const fs::path dir = clip.parent_path();
    const std::string stem = std::string(workPrefix) + clip.stem().string();
    WorkFiles work{{dir / (stem + ".txt"), dir / (stem + ".wav"), dir / (stem + ".ogg")}};
    const fs::path& textFile = work.paths[0];
    const fs::path& speech = work.paths[1];
    const fs::path& encoded = work.paths[2];

    {
        std::ofstream out(textFile, std::ios::binary | std::ios::trunc);
        out << spokenText(text) << '\n';
        out.flush();
        if (!out) throw SynthesisError("cannot write " + textFile.string());
    }
    run({programs_.synthesiser, "-b", "1", "-v", voice.name, "-s", std::to_string(voice.wordsPerMinute), "-w",
         speech.string(), "-f", textFile.string()});
    // The synthesiser starts speaking at once but trails about 0.4 s of silence: cut the tail
    // so that both ends get the same pause.
    const std::string pad = number(finish.silence);
    run({programs_.converter, speech.string(), "-t", "ogg", encoded.string(), "reverse", "silence", "1", "0.005",
         "0.01%", "reverse", "norm", number(finish.peakDecibels), "pad", pad, pad});

    std::error_code ec;
    fs::rename(encoded, clip, ec);
    if (ec) throw SynthesisError("cannot write " + clip.string() + ": " + ec.message());
}

}  // namespace pb::narration
