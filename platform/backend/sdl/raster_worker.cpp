#include "platform/backend/sdl/raster_worker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <system_error>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

#include "platform/assets/asset_limits.h"
#include "platform/assets/svg_header.h"
#include "platform/backend/sdl/detail/opaque_rows.h"
#include "platform/backend/sdl/detail/raster_size.h"
#include "platform/core/files.h"

namespace eng {

namespace {

bool is_svg(const std::string& name) {
    return name.size() >= 4 && SDL_strcasecmp(name.c_str() + name.size() - 4, ".svg") == 0;
}

// Everything handed out is RGBA32 so masking can read it directly.
SDL_Surface* as_rgba(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

PixelLook look_of(const SDL_Surface* s) {
    // RGBA32 is the bytes R, G, B, A in memory order.
    PixelLook look{true, true, 0, nullptr};
    SDL_memcpy(&look.colour, s->pixels, 4);
    for (int y = 0; y < s->h && (look.opaque || look.one_colour); ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint32 pixel;
            SDL_memcpy(&pixel, row + x * 4, 4);
            look.opaque = look.opaque && row[x * 4 + 3] == 255;
            look.one_colour = look.one_colour && pixel == look.colour;
            if (!look.opaque && !look.one_colour) break;
        }
    }
    if (!look.one_colour) look.colour = 0;
    if (!look.opaque && !look.one_colour) look.rows = opaque_rows_of(s);
    return look;
}

// On Linux (and Android) the worker runs only in time no other thread
// wants, and never on the core of the thread that draws (`drawing_cpu`,
// where that thread was when the worker started): woken there, even an
// idle-priority thread is given that core for a few milliseconds once the
// drawing thread has run long (a frame of the title drawn in 5 ms, 3 of them
// waiting). Elsewhere, SDL's low priority.
void run_in_idle_time(int drawing_cpu) {
#if defined(__linux__)
    cpu_set_t cpus;
    if (drawing_cpu >= 0 && sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_ISSET(drawing_cpu, &cpus) &&
        CPU_COUNT(&cpus) > 1) {
        CPU_CLR(drawing_cpu, &cpus);
        sched_setaffinity(0, sizeof cpus, &cpus);
    }
    sched_param none{};
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) == 0) return;
#else
    (void)drawing_cpu;
#endif
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
}

int this_cpu() {
#if defined(__linux__)
    return sched_getcpu();
#else
    return -1;
#endif
}

}  // namespace

namespace {

// The picture file as pixels in `format`; `svg_at` rewrites SVG text for
// the size (or band) wanted and says its size.
template <class SizeSvg>
Raster draw_picture(const std::string& name, const std::string& path, uint32_t format, SizeSvg svg_at) {
    Raster out;
    std::string why;
    auto bytes = read_named_file(name, path, &why, asset_limits::kPictureBytes);
    if (!bytes) {
        out.why = "could not be read (" + why + ")";
        return out;
    }
    SDL_Surface* s = nullptr;
    // Counted before the rasterizer sees it: its time grows faster than the points.
    if (is_svg(name) && svg_point_count(*bytes) > asset_limits::kPicturePoints) {
        out.why = "has more than the " + std::to_string(asset_limits::kPicturePoints) +
                  " outline points a picture may have (" + path + ")";
        return out;
    }
    if (is_svg(name)) {
        auto [sized, w, h] = svg_at(*bytes);
        if (!sized.empty())
            if (SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), int(sized.size()))) {
                s = IMG_LoadSizedSVG_RW(rw, w, h);
                SDL_RWclose(rw);
            }
    } else if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()))) {
        s = IMG_Load_RW(rw, 1);
    }
    // The SVG loader hands back an empty picture for text that is not SVG.
    if (s && (s->w <= 0 || s->h <= 0)) SDL_FreeSurface(s), s = nullptr;
    out.surface = as_rgba(s);
    if (!out.surface)
        out.why = "could not be drawn (" + path + ")";
    else
        out.look = look_of(out.surface);
    // Converted here, off the drawing thread: a full-screen picture takes
    // milliseconds to reorder.
    if (out.surface && format && format != out.surface->format->format)
        if (SDL_Surface* c = SDL_ConvertSurfaceFormat(out.surface, format, 0)) {
            SDL_FreeSurface(out.surface);
            out.surface = c;
        }
    return out;
}

struct SizedSvg {
    std::string text;
    int w, h;
};

}  // namespace

Raster rasterize(const std::string& name, const std::string& path, int w, int h, uint32_t format) {
    return draw_picture(name, path, format, [&](const std::string& svg) { return SizedSvg{svg_with_size(svg, w, h), w, h}; });
}

Raster rasterize_band(const std::string& name, const std::string& path, int w, int h, int y0, int band_h,
                      uint32_t format) {
    return draw_picture(name, path, format,
                        [&](const std::string& svg) { return SizedSvg{svg_band(svg, w, h, y0, band_h), w, band_h}; });
}

std::string bands_fit(const std::vector<Raster>& bands, PixelLook& look) {
    look = bands.empty() ? PixelLook{} : bands.front().look;
    for (const Raster& b : bands) {
        if (!b.surface) return b.why.empty() ? "could not be drawn in bands" : b.why;
        const SDL_Surface* first = bands.front().surface;
        if (b.surface->w != first->w || b.surface->format->format != first->format->format)
            return "could not be drawn in bands";
        look.opaque = look.opaque && b.look.opaque;
        look.one_colour = look.one_colour && b.look.one_colour && b.look.colour == look.colour;
    }
    if (!look.one_colour) look.colour = 0;
    look.rows = nullptr;
    if (!look.opaque && !look.one_colour) {
        std::vector<OpaqueBand> parts;
        for (const Raster& b : bands) parts.push_back({b.look.rows.get(), b.look.opaque, b.surface->w, b.surface->h});
        look.rows = opaque_rows_of_bands(parts);
    }
    return bands.empty() ? "could not be drawn in bands" : "";
}

#ifdef __EMSCRIPTEN__
namespace {
// The workers with jobs, for the time between frames.
std::vector<RasterWorker*>& idle_workers() {
    static std::vector<RasterWorker*> workers;
    return workers;
}
}  // namespace
#endif

RasterWorker::~RasterWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
#ifdef __EMSCRIPTEN__
    auto& all = idle_workers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
#endif
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    for (std::thread& t : helpers_) t.join();
    for (RasterJob& j : done_) SDL_FreeSurface(j.result.surface);
}

void RasterWorker::add(RasterJob job, bool urgent) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        (urgent ? urgent_ : todo_).push_back(std::move(job));
        start();
    }
    wake_.notify_one();
}

void RasterWorker::trim_memory() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        trim_ = true;
        start();
    }
    wake_.notify_one();
}

void RasterWorker::drop_waiting(const std::vector<std::tuple<std::string, int, int>>& pictures) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::deque<RasterJob>* jobs : {&urgent_, &todo_})
        std::erase_if(*jobs, [&](const RasterJob& j) {
            return std::find(pictures.begin(), pictures.end(), std::tuple{j.path, j.w, j.h}) != pictures.end();
        });
}

std::optional<RasterJob> RasterWorker::take_finished() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (done_.empty()) return std::nullopt;
    RasterJob j = std::move(done_.front());
    done_.pop_front();
    return j;
}

#ifdef __EMSCRIPTEN__
// Called under the lock.
void RasterWorker::start() {
    auto& all = idle_workers();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

// A frame that has no time left skips its turn, but never more than a few
// in a row, so pictures are sharpened on a slow phone too.
void rasterize_between_frames(double budget_ms) {
    static int skipped = 0;
    if (budget_ms <= 0 && ++skipped < 8) return;
    skipped = 0;
    const uint64_t began = SDL_GetTicks64();
    for (bool first = true;; first = false) {
        if (!first && double(SDL_GetTicks64() - began) >= budget_ms) return;
        bool any = false;
        for (RasterWorker* w : idle_workers()) {
            std::unique_lock<std::mutex> lock(w->mutex_);
            any = w->run_one(lock) || any;
        }
        if (!any) return;
    }
}

void RasterWorker::run(int) {}

// The time between frames is all there is.
std::vector<std::tuple<std::string, int, int>> RasterWorker::hurry(const std::vector<std::tuple<std::string, int, int>>&) {
    return {};
}
#else
void RasterWorker::start() {
    if (!thread_.joinable()) thread_ = std::thread([this, cpu = this_cpu()] { run(cpu); });
}

void rasterize_between_frames(double) {}

// Helpers at most: each holds a picture's pixels (twice, while they are
// converted) until it is taken, so more would cost memory, and cores the
// drawing wants too.
constexpr size_t kHelpers = 3;

std::vector<std::tuple<std::string, int, int>> RasterWorker::hurry(
    const std::vector<std::tuple<std::string, int, int>>& wanted) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::tuple<std::string, int, int>> dropped;
    std::erase_if(urgent_, [&](const RasterJob& j) {
        std::tuple<std::string, int, int> key{j.path, j.w, j.h};
        if (std::find(wanted.begin(), wanted.end(), key) != wanted.end()) return false;
        dropped.push_back(std::move(key));
        return true;
    });
    if (helping_ > 0 || stop_) return dropped;
    // What the worker is making in idle time may wait long for it: made
    // again by a helper, first; the copy finished later is let go.
    if (idle_making_) {
        urgent_.push_front(*idle_making_);
        idle_making_.reset();
    }
    if (urgent_.empty()) return dropped;
    // Ended helpers are joined here, on the thread that starts them.
    for (std::thread& t : helpers_) t.join();
    helpers_.clear();
    // The drawing thread keeps a core; the idle worker goes on too.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t helpers = std::min<size_t>({size_t(cores > 2 ? cores - 2 : 1), urgent_.size(), kHelpers});
    for (size_t i = 0; i < helpers; ++i) {
        try {
            // Made on this thread, they run at its (the ordinary) priority.
            helpers_.emplace_back([this] {
                std::unique_lock<std::mutex> held(mutex_);
                while (!stop_ && !urgent_.empty()) run_one(held);
                --helping_;
            });
            ++helping_;
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the worker goes on alone
        }
    }
    return dropped;
}

void RasterWorker::run(int drawing_cpu) {
    // Frames come first: where cores are scarce, this waits for them.
    run_in_idle_time(drawing_cpu);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || trim_ || !urgent_.empty() || !todo_.empty(); });
        if (stop_) return;
        run_one(lock, true);
    }
}
#endif

bool RasterWorker::run_one(std::unique_lock<std::mutex>& lock, bool idle) {
    if (urgent_.empty() && todo_.empty()) {
        if (!trim_) return false;
        trim_ = false;
        lock.unlock();
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        lock.lock();
        return true;
    }
    const bool urgent = !urgent_.empty();
    std::deque<RasterJob>& from = urgent ? urgent_ : todo_;
    RasterJob job = std::move(from.front());
    from.pop_front();
    if (idle && urgent) idle_making_ = job;
    lock.unlock();
    job.result = rasterize(job.name, job.path, job.w, job.h, job.format);
    lock.lock();
    if (idle) idle_making_.reset();
    done_.push_back(std::move(job));
    return true;
}

}  // namespace eng
