#include "platform/sdl/AlsaMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "platform/log/Log.h"

namespace pb {

namespace {

// ALSA's error handler: file, line, function, error number, then a printf format.
using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetHandler = int (*)(AlsaHandler);

void toLog(const char* file, int line, const char* function, int, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    log::info("sound (ALSA {}:{} {}): {}", file ? file : "?", line, function ? function : "?", text);
}

}  // namespace

void routeAlsaMessagesToLog() {
    // The library SDL will load itself; kept loaded so the handler stays in place.
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(&toLog);
}

}  // namespace pb
