#pragma once
// Drawing without a display: the software renderer on a plain surface, for
// screenshots from the command line and the play driver, tests and
// benchmarks. Needs no video subsystem.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/sdl/renderer.h"

namespace eng {

class Engine;

/// A software-drawn picture of the game's current frame, in memory.
class OffscreenCanvas {
public:
    /// A canvas of width x height pixels.
    explicit OffscreenCanvas(int width = 960, int height = 640);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    /// False when SDL's software renderer could not be made.
    bool ok() const;
    /// Draws the engine's current frame (the game does not advance); returns
    /// what a window compares to tell whether the frame shows anything new.
    uint64_t draw(Engine& engine);
    /// Writes the canvas as a PNG file; false when it cannot.
    bool save_png(const std::string& path) const;
    /// 0xRRGGBBAA of a pixel, origin top-left as in the picture file.
    uint32_t pixel(int x, int y) const;
    /// What the last draw drew.
    const DrawStats& stats() const;
    /// The canvas's size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_, height_;
};

/// Draws the current frame into a PNG file; false (logged) when it cannot.
bool render_scene_to_png(Engine& engine, const std::string& path, int width = 960, int height = 640);

/// Lets code that knows no backend (the play driver's `shot`) take pictures:
/// sets engine.platform().shot_hook to render_scene_to_png.
void install_shot_hook(Engine& engine);

/// 0xRRGGBBAA of a pixel of a picture file, for checking shots.
std::optional<uint32_t> png_pixel(const std::string& path, int x, int y);

}  // namespace eng
