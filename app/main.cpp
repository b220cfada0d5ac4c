// picturebook: the program. Everything it does is in app/Program.h; this file reads the
// command line.
#include "app/Options.h"
#include "app/Program.h"
#include "platform/sdl/LargeBlocks.h"
#include "platform/sdl/StartupProbe.h"

int main(int argc, char** argv) {
    pb::noteStartupStep("main");
    pb::useLargeBlocksForSdl();
    const pb::ParsedOptions parsed = pb::parseOptions(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    return pb::runProgram(parsed.options);
}
