#pragma once
// What the game asks of the device besides drawing and sound: screen
// settings, the cursor, quitting and opening addresses. The backends read
// these fields; tests and the play driver read them too.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Engine;

/// How the screen is held.
enum class Orientation { Any, LandscapeLeft, LandscapeRight, Portrait };

/// What the game asks of the device besides drawing and sound; the backends carry it out.
struct PlatformServices {
    Orientation orientation = Orientation::Any;
    bool fullscreen = false;
    bool cursor_visible = true;
    bool quit_requested = false;
    std::vector<std::string> opened_urls;
    // The app is in the background (sound and game time pause).
    bool in_background = false;
    // The window's shape, for anything that wants it; the game's logical
    // screen is always reference_width x reference_height.
    int reference_width = 960;
    int reference_height = 640;

    // Draws the current frame into a PNG file; set by a backend that can
    // draw (empty when none can), called by the play driver's `shot`.
    std::function<bool(Engine&, const std::string&)> shot_hook;

    /// Asks the app to end after this frame.
    void quit() { quit_requested = true; }
    /// Asks the device to open an address (the backend decides which it opens).
    void open_url(const std::string& url) { opened_urls.push_back(url); }
};

}  // namespace eng
