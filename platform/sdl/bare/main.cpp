// pb_bare_window: the reference that --stats measures the book's start-up against, a program
// linked with SDL alone that opens a window and renderer as the book does, presents once and
// ends. It prints one line: how long after its process started the present returned.
//
//   pb_bare_window [--headless] [--fullscreen] [--size 1280x800]
#include <cstdio>
#include <string>

#include "platform/sdl/StartupProbe.h"

int main(int argc, char** argv) {
    pb::noteStartupStep("main");
    pb::VideoOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--fullscreen") {
            options.fullscreen = true;
        } else if (a == "--size" && i + 1 < argc &&
                   std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) == 2) {
        } else {
            std::fprintf(stderr, "pb_bare_window: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    const double start = pb::processStartSeconds();
    const pb::BareStartup b = pb::measureBareStartup(options);
    if (!b.ok || start < 0) {
        std::fprintf(stderr, "pb_bare_window: %s\n", b.ok ? "the process start cannot be read" : b.error.c_str());
        return 1;
    }
    std::printf("%.*s%.2f ms after the process started (%s)\n", int(pb::kBareWindowLine.size()),
                pb::kBareWindowLine.data(), (b.presentedAt - start) * 1000, b.description.c_str());
    std::printf("%.*s%s\n", int(pb::kBareStepsLine.size()), pb::kBareStepsLine.data(),
                pb::describeStartupSteps().c_str());
    return 0;
}
