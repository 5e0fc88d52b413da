#include "platform/backend/sdl/events.h"

#include "platform/backend/sdl/letterbox.h"
#include "platform/input/input.h"

namespace eng {

namespace {
using Type = InputEvent::Type;

void window_event(const SDL_WindowEvent& e, WindowActions& a) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: a.quit = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: a.background = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: a.foreground = true, a.redraw = true; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Focus changes are not the background on a desktop, but a window
        // manager may have drawn over a window losing and regaining it.
        case SDL_WINDOWEVENT_FOCUS_GAINED: a.redraw = true; break;
        default: break;
    }
}
}  // namespace

void translate_event(const SDL_Event& e, int window_w, int window_h, FingerIds& fingers, Input& input,
                     WindowActions& a) {
    // Mouse and touch positions are in window units; the drawable may be
    // larger on a high-density screen, but the letterbox has the same shape.
    const Letterbox box = fit_letterbox(float(window_w), float(window_h));
    auto mouse_point = [&](int x, int y) { return box.to_logical({float(x), float(y)}); };
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: a.quit = true; break;
        case SDL_APP_DIDENTERBACKGROUND: a.background = true; break;
        case SDL_APP_DIDENTERFOREGROUND: a.foreground = true, a.redraw = true; break;
        case SDL_WINDOWEVENT: window_event(e.window, a); break;
        case SDL_RENDER_TARGETS_RESET: a.redraw = true; break;
        // A device reset loses the textures as well as the picture, whereas the target reset above
        // only asks for a redraw.
        case SDL_RENDER_DEVICE_RESET: a.redraw = a.textures_lost = true; break;

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch also arrives as a mouse click; the finger events count it.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Left button only, always as pointer 0; a press in the bars still goes through, with
            // logical coordinates outside the screen.
            input.push({e.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp,
                        mouse_point(e.button.x, e.button.y), 0});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.push({Type::MouseMove, mouse_point(e.motion.x, e.motion.y), 0});
            break;

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches made up from the mouse would count the mouse twice.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // SDL gives finger positions as fractions of the window. In a 1920 x 1280 window,
            // (0.5, 0.25) is window point (960, 320), which at scale 2 becomes logical (480, 480).
            Vec2 p = box.to_logical({e.tfinger.x * window_w, e.tfinger.y * window_h});
            int64_t id = int64_t(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                input.push({Type::TouchDown, p, fingers.down(id)});
            } else if (e.type == SDL_FINGERMOTION) {
                // Only a down hands out a number, so a move or lift of an unknown finger is
                // dropped.
                if (int n = fingers.find(id); n >= 0) input.push({Type::TouchMove, p, n});
            } else if (int n = fingers.up(id); n >= 0) {
                input.push({Type::TouchUp, p, n});
            }
            break;
        }

        case SDL_KEYDOWN:
            // Without this, holding F11 or M would keep toggling.
            if (e.key.repeat) break;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK: input.push({Type::Back, Vec2(0), 0}); break;
                case SDLK_F11: a.toggle_fullscreen = true; break;
                case SDLK_m: a.toggle_mute = true; break;
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace eng
