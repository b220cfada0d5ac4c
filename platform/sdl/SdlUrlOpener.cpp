#include "platform/sdl/SdlUrlOpener.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/log/Log.h"

namespace pb {

namespace {

// A refused address may hold anything; the log keeps one line per message.
std::string printable(std::string_view s) {
    std::string out;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            out += fmt::format("\\x{:02x}", u);
        else
            out += c;
    }
    return out;
}

}  // namespace

SdlUrlOpener::SdlUrlOpener() : launch_([](const char* url) { return SDL_OpenURL(url); }) {}

SdlUrlOpener::SdlUrlOpener(Launcher launcher) : launch_(std::move(launcher)) {}

bool SdlUrlOpener::open(std::string_view url) {
    if (!isWebAddress(url)) {
        log::error("refused to open \"{}\": only http and https addresses with a host are opened", printable(url));
        return false;
    }
    const std::string address(url);
    if (launch_(address.c_str()) != 0) {
        log::error("could not open {} in the browser: {}", address, SDL_GetError());
        return false;
    }
    log::info("opened {} in the browser", address);
    return true;
}

}  // namespace pb
