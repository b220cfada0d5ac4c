// fixedtext: turns the pages of a story text file into a C++ source, for a component whose
// texts are fixed in the program rather than authored in its scene.
//
//   fixedtext TEXTFILE SYMBOL OUTPUT.cpp
//
// The source defines `extern const std::array<const char*, N> SYMBOL` with page k at element
// k - 1, each text as a C string with every byte outside printable ASCII escaped.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/storytext/StoryText.h"

namespace {

std::string cString(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fixedtext TEXTFILE SYMBOL OUTPUT.cpp\n");
        return 2;
    }
    try {
        const auto story = pb::storytext::read(argv[1]);
        std::ostringstream src;
        src << "// Made by tools/fixedtext from " << std::filesystem::path(argv[1]).filename().string()
            << "; edit that file, not this one.\n#include <array>\n\nextern const std::array<const char*, "
            << story.pages.size() << "> " << argv[2] << ";\nconst std::array<const char*, " << story.pages.size()
            << "> " << argv[2] << " = {\n";
        for (const auto& page : story.pages) src << "    " << cString(page) << ",\n";
        src << "};\n";
        const std::filesystem::path out = argv[3];
        std::filesystem::create_directories(out.parent_path());
        std::ofstream f(out, std::ios::binary);
        f << src.str();
        if (!f) throw pb::storytext::Error("cannot write " + out.string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fixedtext: %s\n", e.what());
        return 1;
    }
    return 0;
}
