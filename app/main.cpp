// picturebook: the program. Everything it does is in app/Program.h; this file reads the
// command line and marks when the process started, for --stats.
#include "app/Options.h"
#include "app/Program.h"
#include "app/RunStats.h"

namespace {
// Runs before every other static initialiser of the program (the component registrations).
struct MarkStart {
    MarkStart() { pb::RunStats::markProcessStart(); }
};
__attribute__((init_priority(101))) MarkStart markStart;
}  // namespace

int main(int argc, char** argv) {
    const pb::ParsedOptions parsed = pb::parseOptions(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    return pb::runProgram(parsed.options);
}
