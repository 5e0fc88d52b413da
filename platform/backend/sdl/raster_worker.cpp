#include "platform/backend/sdl/raster_worker.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/backend/sdl/raster_size.h"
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

bool all_opaque(const SDL_Surface* s) {
    // RGBA32 is the bytes R, G, B, A in memory order.
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

}  // namespace

Raster rasterize(const std::string& name, const std::string& path, int w, int h) {
    Raster out;
    std::string why;
    auto bytes = read_file(path, &why);
    if (!bytes) {
        out.why = "could not be read (" + why + ")";
        return out;
    }
    SDL_Surface* s = nullptr;
    if (is_svg(name)) {
        std::string sized = svg_with_size(*bytes, w, h);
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
        out.opaque = all_opaque(out.surface);
    return out;
}

RasterWorker::~RasterWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    for (RasterJob& j : done_) SDL_FreeSurface(j.result.surface);
}

void RasterWorker::add(RasterJob job, bool urgent) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        (urgent ? urgent_ : todo_).push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

std::optional<RasterJob> RasterWorker::take_finished() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (done_.empty()) return std::nullopt;
    RasterJob j = std::move(done_.front());
    done_.pop_front();
    return j;
}

void RasterWorker::run() {
    // Frames come first: where cores are scarce, this waits for them.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !urgent_.empty() || !todo_.empty(); });
        if (stop_) return;
        std::deque<RasterJob>& from = urgent_.empty() ? todo_ : urgent_;
        RasterJob job = std::move(from.front());
        from.pop_front();
        lock.unlock();
        job.result = rasterize(job.name, job.path, job.w, job.h);
        lock.lock();
        done_.push_back(std::move(job));
    }
}

}  // namespace eng
