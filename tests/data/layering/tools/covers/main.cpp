// A tool drawing with SDL itself.
// #include <SDL.h> (a comment: not an include)
#include <cstdio>
#include <SDL_ttf.h>

#include "platform/sdl/Window.h"
