// Fuzzing the scenario parser: any text must give a scenario or its errors (at most ten and a
// count), never a crash. Includes resolve in an empty folder of this process's own.
//   cmake --preset fuzz && cmake --build --preset fuzz &&
//   build/fuzz/tests/fuzz/fuzz_scenario -max_total_time=60 build/fuzz/corpus/scenario tests/fuzz/corpus/scenario
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/ScenarioParser.h"
#include "platform/log/Log.h"
#include "tests/fuzz/Scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const pb::fuzz::Scratch scratch("scenario");
    static const std::string file = (scratch.dir() / "fuzz.scenario").string();
    static const bool quiet = (pb::log::setConsole(false), true);
    (void)quiet;
    const pb::ParsedScenario parsed = pb::parseScenario(std::string_view(reinterpret_cast<const char*>(data), size), file);
    // Errors reach a terminal: ten at most and the line that counts the rest, no control byte.
    if (parsed.errors.size() > 11) std::abort();
    for (const std::string& e : parsed.errors)
        for (unsigned char c : e)
            if (c < 0x20 || c == 0x7f) std::abort();
    return 0;
}
