#include <SDL.h>

#include "platform/sdl/Window.h"
