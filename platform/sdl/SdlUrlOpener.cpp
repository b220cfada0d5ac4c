/*
 * Checks an address, hands it to the stored launcher and logs the outcome; true means the launcher
 * took it, not that a page appeared.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/log/Log.h"

namespace pb {

SdlUrlOpener::SdlUrlOpener() : launch_([](const char* url) { return SDL_OpenURL(url); }) {}

SdlUrlOpener::SdlUrlOpener(Launcher launcher) : launch_(std::move(launcher)) {}

bool SdlUrlOpener::open(std::string_view url) {
    if (!isWebAddress(url)) {
        log::error("refused to open \"{}\": only http and https addresses with a host are opened", log::printable(url));
        return false;
    }
    // A string_view need not end in a null character, which the launcher's C string must.
    const std::string address(url);
    if (launch_(address.c_str()) != 0) {
        log::error("could not open {} in the browser: {}", address, SDL_GetError());
        return false;
    }
    log::info("opened {} in the browser", address);
    return true;
}

}  // namespace pb
