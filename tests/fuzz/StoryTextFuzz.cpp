// Fuzzing the story-text reader (content/_texts/*.txt): any text gives the pages and quests or
// one refusal naming the file and line, never a crash; what it accepts is valid UTF-8.
//   cmake --preset fuzz && cmake --build --preset fuzz &&
//   build/fuzz/tests/fuzz/fuzz_storytext -max_total_time=60 build/fuzz/corpus/storytext tests/fuzz/corpus/storytext
#include <utf8proc.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/storytext/StoryText.h"

namespace {

bool validUtf8(const std::string& s) {
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
    for (size_t i = 0; i < s.size();) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(p + i, static_cast<utf8proc_ssize_t>(s.size() - i), &cp);
        if (n <= 0 || cp < 0) return false;
        i += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto text = pb::storytext::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
        for (const auto* list : {&text.pages, &text.quests})
            for (const std::string& entry : *list)
                if (entry.empty() || !validUtf8(entry)) std::abort();
    } catch (const pb::storytext::Error& e) {
        if (std::string_view(e.what()).rfind("fuzz.txt:", 0) != 0) std::abort();
    }
    return 0;
}
