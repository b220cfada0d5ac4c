/*
 * Turns the result of SDL's message box, 0 for success, into true.
 */
#include "platform/sdl/Notice.h"

#include <SDL.h>

namespace pb {

bool showNotice(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace pb
