#pragma once
// SDL events as the game's input: mouse and touches in logical screen
// pixels through the letterbox, the back key, and what the window loop must
// do about the rest (quit, full screen, mute, going to the background).
#include <SDL.h>

#include "platform/backend/sdl/finger_ids.h"
#include "platform/core/math.h"

namespace eng {

class Input;

/// What the window loop must do after the events of a frame.
struct WindowActions {
    bool quit = false;
    bool toggle_fullscreen = false;
    bool toggle_mute = false;
    bool redraw = false;      // the window's pixels were lost or resized
    bool textures_lost = false;  // the drawing device was reset: every texture must be made again
    bool background = false;  // the app left (minimised, or sent away on a phone)
    bool foreground = false;  // and came back
};

/// Pushes what the event means for the game into `input`, and what it means
/// for the window into `actions`. `window_w` x `window_h` is the window's size
/// in the units of its mouse events (not the drawable's pixels).
void translate_event(const SDL_Event& e, int window_w, int window_h, FingerIds& fingers, Input& input,
                     WindowActions& actions);

}  // namespace eng
