// scenegen: expands a scene source with repeated parts into a plain scene file (see
// SceneExpand.h for the form of a source).
//
//   scenegen SOURCE OUTPUT
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/scenegen/SceneExpand.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: scenegen SOURCE OUTPUT\n");
        return 2;
    }
    const fs::path source = argv[1], output = argv[2];
    std::ifstream in(source, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "scenegen: cannot read %s\n", source.string().c_str());
        return 1;
    }
    try {
        const std::string name = "content/" + source.parent_path().filename().string() + "/" + source.filename().string();
        const std::string out = pb::scenegen::expand(text.str(), name);
        std::error_code ec;
        fs::create_directories(output.parent_path(), ec);
        std::ofstream f(output, std::ios::binary);
        f << out;
        if (!f) throw pb::scenegen::Error("cannot write " + output.string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scenegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
