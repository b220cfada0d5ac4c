/*
 * Writes a failed check's place, remedy and condition to stderr, then aborts the process.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace pb {

void assertFailed(const char* file, int line, const char* condition, std::string_view remedy) {
    // The precision bounds the remedy, since a string_view need not end in a null.
    std::fprintf(stderr, "%s:%d: %.*s (failed: %s)\n", file, line, static_cast<int>(remedy.size()), remedy.data(),
                 condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace pb
