// SdlInput: SDL's events into the engine. One pointer, as the event system expects: the mouse
// (left button) or the first finger on the screen, whichever pressed first; further fingers
// and the mouse events SDL makes up from touches are ignored, so one tap is one press. SDL
// positions go through the video's toScreen, finger positions being fractions of the window.
//
// Text typed on the keyboard goes to the focused input field; SDL's text input (and with it
// an on-screen keyboard where there is one) is on only while a field is focused. A window
// size change recomputes the video's viewport and the engine's screen; a window minimised or
// hidden (or an app sent to the background) holds the engine still until it is back. Escape
// and closing the window end the run.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/sdl/SdlSystem.h"

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace pb {

class Engine;
class SdlVideo;

class SdlInput {
public:
    // Sets the engine's screen to the video's viewport.
    SdlInput(Engine& engine, SdlVideo& video);
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Handles every pending SDL event: mouse and touch (one pointer: the mouse or the first
    // finger) into engine.pointerDown/Move/Up through video.toScreen; text input and backspace
    // to engine.events() (SDL text input on while an InputField is focused); window resize to
    // video.resized() and the engine's Screen (engine.screen() = video.viewport()). Returns
    // false when the window was closed or Escape pressed.
    bool pump();

private:
    enum class Holder { none, mouse, finger };

    void handle(const SDL_Event& e);
    void handleFinger(uint32_t type, const SDL_TouchFingerEvent& f);
    Vec2 fingerPoint(const SDL_TouchFingerEvent& f);
    void followFocus();

    Engine& engine_;
    SdlVideo& video_;
    SdlSubsystem events_;
    Holder holder_ = Holder::none;
    int64_t touch_ = 0;
    int64_t finger_ = 0;
    Vec2 lastFinger_;  // screen pixels, for a finger whose window has gone
    bool quit_ = false;
};

}  // namespace pb
