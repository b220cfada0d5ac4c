/*
 * Drains SDL's event queue on each pump() and turns the events into engine calls. holder_ decides
 * which device owns the pointer: a press claims it, the matching release frees it, and what other
 * fingers or the mouse do meanwhile is dropped. Text input follows the engine's focused field,
 * checked on both sides of the drain.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL2/SDL.h>

#include "platform/engine/Engine.h"
#include "platform/sdl/SdlVideo.h"

namespace pb {

SdlInput::SdlInput(Engine& engine, SdlVideo& video) : engine_(engine), video_(video), events_(SDL_INIT_EVENTS) {
    engine_.screen() = video_.viewport();
}

bool SdlInput::pump() {
    // Game code may have focused or unfocused a field during the frame.
    followFocus();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // The events just handled may have moved the focus too; without this, text input would change
    // only at the next pump. quit_ is never cleared, so after a quit every later call returns
    // false as well.
    followFocus();
    return !quit_;
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE)
            quit_ = true;
        else if (e.key.keysym.sym == SDLK_BACKSPACE)
            engine_.events().backspace();  // held down, it repeats
        break;
    case SDL_TEXTINPUT:
        engine_.events().typeText(e.text.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // A press while the mouse holds means its release was lost (outside the window);
        // the event system finishes the old press itself.
        if (holder_ == Holder::finger) break;
        holder_ = Holder::mouse;
        engine_.pointerDown(video_.toScreen(float(e.button.x), float(e.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // Drops the release of a press that was not taken, such as a click made while a finger
        // held the pointer.
        if (holder_ != Holder::mouse) break;
        holder_ = Holder::none;
        engine_.pointerUp(video_.toScreen(float(e.button.x), float(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        // Moves without a button matter too: the event system tracks the pointer throughout.
        if (e.motion.which == SDL_TOUCH_MOUSEID || holder_ == Holder::finger) break;
        engine_.pointerMove(video_.toScreen(float(e.motion.x), float(e.motion.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(e.type, e.tfinger);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            video_.resized();
            // Read after resized(), which brings the viewport up to date.
            engine_.screen() = video_.viewport();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            engine_.setHidden(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            engine_.setHidden(false);
            break;
        default:
            break;
        }
        break;
    // A phone or tablet sending the app to the background.
    case SDL_APP_WILLENTERBACKGROUND:
        engine_.setHidden(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        engine_.setHidden(false);
        break;
    default:
        break;
    }
}

// A finger is known by its touch device and finger id together. If A presses, then B, and A lifts,
// B stays ignored until it lifts and presses again, since only a press can claim the pointer.
void SdlInput::handleFinger(uint32_t type, const SDL_TouchFingerEvent& f) {
    if (type == SDL_FINGERDOWN) {
        if (holder_ != Holder::none) return;
        holder_ = Holder::finger;
        touch_ = f.touchId;
        finger_ = f.fingerId;
        engine_.pointerDown(fingerPoint(f));
        return;
    }
    if (holder_ != Holder::finger || f.touchId != touch_ || f.fingerId != finger_) return;
    if (type == SDL_FINGERMOTION) {
        engine_.pointerMove(fingerPoint(f));
    } else {
        holder_ = Holder::none;
        engine_.pointerUp(fingerPoint(f));
    }
}

// Scales by the window size in the same units as mouse positions: 0.25 across a 1280 wide window
// is 320. When the event's window is gone, a focused window stands in, and failing that the last
// point is reused, so a release still reaches the engine.
Vec2 SdlInput::fingerPoint(const SDL_TouchFingerEvent& f) {
    SDL_Window* window = SDL_GetWindowFromID(f.windowID);
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) window = SDL_GetMouseFocus();
    if (!window) return lastFinger_;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    lastFinger_ = video_.toScreen(f.x * float(w), f.y * float(h));
    return lastFinger_;
}

// Asks SDL for its present state, so text input is started or stopped only on a change, not on
// every pump.
void SdlInput::followFocus() {
    const bool wanted = engine_.events().focusedField() != nullptr;
    if (wanted == bool(SDL_IsTextInputActive())) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace pb
