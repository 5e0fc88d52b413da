#pragma once
// The game in a window: events in, one engine frame, drawing, presenting,
// paced to the display (or to `fps` where the display cannot pace).
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Engine;

/// How the game's window opens and runs.
struct WindowOptions {
    int width = 960, height = 640;
    bool fullscreen = false;
    int fps = 60;
    std::string title = "";
    // Take a picture of the game once `shot_after` seconds of game time have
    // passed; with `quit_after_shot` the window then closes.
    std::string shot_path;
    double shot_after = 0;
    bool quit_after_shot = false;
    // Close after this many seconds of real time (0 = when the player does);
    // for smoke tests and measurements.
    double quit_after = 0;
    // Called once, right after the first frame is on the screen.
    std::function<void()> on_first_frame;
};

/// The exit code of a window that found no display to open on.
constexpr int kExitNoDisplay = 3;

/// Starts SDL's video on a real display, with the phone settings made first
/// (landscape only, the back key left to the game). False, with the reason,
/// when there is none: SDL's video does not start, or only its offscreen or
/// dummy driver would, which shows nothing (unless SDL_VIDEODRIVER asked for
/// it by name). run_window calls it when that was not done.
bool open_display(std::string& why);

/// Puts the sound device in place of the engine's silent stand-in (which
/// it stays when there is no device), waiting for it to open. Call it
/// before the first scene loads, so sounds that scene starts at once are
/// heard from their first sample (a play script's window does).
void open_window_audio(Engine& engine);
/// The same, without waiting: the device opens on a thread of its own while
/// the first frames are made, and sounds asked for meanwhile are handed over
/// to it (see OpeningAudio). In a browser, which has no threads, it is
/// open_window_audio. run_window calls it when neither was done.
void start_window_audio(Engine& engine);

/// Runs until the game quits or the window closes; returns the exit code
/// (0; kExitNoDisplay without a display; 1 when no window could be opened).
int run_window(Engine& engine, const WindowOptions& options);

/// A window that a play script drives instead of a player: each fixed step
/// of the script is one frame of the window. Once the game time reaches
/// `pace_from` seconds every frame is drawn and held to the real clock, so
/// the play is seen and heard as a child would see and hear it (before
/// that, frames run as fast as they can, undrawn). Events from the window
/// are drained and ignored: the script is the input. The sound device goes
/// with the window.
class ScriptWindow {
public:
    /// Opens the window (see ok()) and the sound device.
    ScriptWindow(Engine& engine, const WindowOptions& options, double pace_from);
    ~ScriptWindow();
    ScriptWindow(const ScriptWindow&) = delete;
    ScriptWindow& operator=(const ScriptWindow&) = delete;

    /// False, with the reason logged, when no window could be opened.
    bool ok() const;
    /// One step of `dt` game seconds.
    void frame(double dt);

    /// Seconds the last step spent in each of its parts, for measuring the window.
    struct Times {
        // draw: reading the scene and drawing it all (SDL draws what was
        // queued only when asked); present: handing the pixels to the display.
        double update = 0, draw = 0, present = 0;
        bool drawn = false;                        // a late or unpaced step is not drawn
        // What the drawing did (the rasterized counts run on from the window's opening).
        int items = 0, masked = 0, ui = 0, rasterized = 0, rasterized_in_frame = 0, texts_made = 0;
    };
    /// What the last step took.
    const Times& last_times() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
