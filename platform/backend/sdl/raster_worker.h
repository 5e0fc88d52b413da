#pragma once
// Turning a picture file into pixels at a size, and a thread that does it
// away from the drawing, so a frame never waits for a new size of a picture.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

struct SDL_Surface;

namespace eng {

struct OpaqueRows;

/// What a picture's pixels say about how it may be drawn.
struct PixelLook {
    bool opaque = false;      // no pixel lets anything behind it show
    bool one_colour = false;  // every pixel alike (a dim, a plain backdrop): drawn as a fill
    uint32_t colour = 0;      // that pixel as RGBA32 (the bytes R, G, B, A in memory order)
    std::shared_ptr<const OpaqueRows> rows;  // where it is opaque, when only parts of it are
};

/// A picture as read and rasterized: the pixels (RGBA32 unless asked for
/// another format), or why there are none.
struct Raster {
    SDL_Surface* surface = nullptr;
    std::string why;
    PixelLook look;
};

/// Reads and rasterizes one picture: an SVG at w x h, a bitmap at its own
/// size, handed out in the SDL pixel `format` (0: RGBA32). Touches nothing
/// shared, so several can run at once.
Raster rasterize(const std::string& name, const std::string& path, int w, int h, uint32_t format = 0);

/// Rows [y0, y0 + band_h) of an SVG picture drawn at w x h, in `format` as
/// for rasterize: a large picture is drawn as bands on several cores at once.
Raster rasterize_band(const std::string& name, const std::string& path, int w, int h, int y0, int band_h,
                      uint32_t format = 0);
/// Why the bands of one picture cannot make it ("" when they can: all drawn,
/// as wide and in one format); `look` is the whole picture's.
std::string bands_fit(const std::vector<Raster>& bands, PixelLook& look);

/// In the browser there are no threads: workers keep their jobs for the time
/// between frames, and the page's loop calls this with what is left of a
/// frame (a job at least once a frame while any wait). Elsewhere it does
/// nothing.
void rasterize_between_frames(double budget_ms);

/// One picture to rasterize at a size, and then its result.
struct RasterJob {
    std::string name, path;
    int w = 0, h = 0;
    Raster result;
    uint32_t format = 0;  // as for rasterize: the texture's own, so the drawing thread only copies
};

/// One thread rasterizing the jobs it is given, in order. Finished jobs wait
/// to be taken (textures are made on the drawing thread); what is left when
/// the worker goes is freed.
class RasterWorker {
public:
    /// No thread runs until the first job.
    RasterWorker() = default;
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    /// An urgent job (a picture with no size ready at all) goes before the
    /// others, which only sharpen what is already drawn.
    void add(RasterJob job, bool urgent = false);
    /// Hands freed memory back to the system, on this thread once it is
    /// idle (it takes a millisecond or so, which no frame should wait for).
    void trim_memory();
    // A scene whose pictures are among the urgent jobs is about to show:
    // they are wanted now, not in idle time, which a busy device may not
    // have. Threads at the ordinary priority, on the other cores, help
    // until no urgent job is left.
    // Urgent jobs for pictures not among `wanted` (path, w, h) are taken
    // back first and handed back: the scene they were for will not come.
    /// Has the urgent jobs for these pictures made at once, on several cores.
    std::vector<std::tuple<std::string, int, int>> hurry(const std::vector<std::tuple<std::string, int, int>>& wanted);
    /// Takes back the waiting jobs for these pictures (path, w, h), not
    /// begun yet: they are being made elsewhere now.
    void drop_waiting(const std::vector<std::tuple<std::string, int, int>>& pictures);
    /// A finished job, oldest first; nullopt when none is ready.
    std::optional<RasterJob> take_finished();

private:
    friend void rasterize_between_frames(double budget_ms);
    void run(int drawing_cpu);
    void start();
    // One waiting job done (or the memory handed back); false when none
    // waits. `idle`: on the worker's own thread, which runs in idle time.
    bool run_one(std::unique_lock<std::mutex>& lock, bool idle = false);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<RasterJob> urgent_, todo_, done_;
    bool stop_ = false;
    bool trim_ = false;
    std::thread thread_;  // started with the first job
    std::vector<std::thread> helpers_;  // hurrying; each ends when no urgent job is left
    int helping_ = 0;                   // of those, still running
    std::optional<RasterJob> idle_making_;  // the urgent job the worker's own thread is on
};

}  // namespace eng
