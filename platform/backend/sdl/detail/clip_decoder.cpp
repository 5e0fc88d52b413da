#include "platform/backend/sdl/detail/clip_decoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/backend/sdl/detail/mixer_audio.h"

namespace eng {

namespace {
template <class List>
bool among(const List& clips, const std::string& clip) {
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
}
}  // namespace

ClipDecoder::ClipDecoder(const AssetLibrary& assets) : assets_(assets) {
#ifndef __EMSCRIPTEN__
    worker_ = std::thread(&ClipDecoder::run, this);
#endif
}

ClipDecoder::~ClipDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
    for (auto& [clip, c] : ready_) Mix_FreeChunk(c);
}

void ClipDecoder::expect(const std::vector<std::string>& clips) {
#ifdef __EMSCRIPTEN__
    (void)clips;
#else
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(queue_, [&](const std::string& q) { return !among(clips, q); });
        std::erase_if(ready_, [&](const auto& r) {
            if (among(clips, r.first)) return false;
            Mix_FreeChunk(r.second);
            return true;
        });
        for (const std::string& clip : clips)
            if (clip != busy_ && !ready_.count(clip) && !among(queue_, clip)) queue_.push_back(clip);
        // The one being decoded, if no longer wanted, goes at the next scene.
    }
    wake_.notify_one();
#endif
}

std::optional<Mix_Chunk*> ClipDecoder::take(const std::string& clip) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (auto q = std::find(queue_.begin(), queue_.end(), clip); q != queue_.end()) {
        queue_.erase(q);
        return std::nullopt;
    }
    done_.wait(lock, [&] { return busy_ != clip; });
    auto it = ready_.find(clip);
    if (it == ready_.end()) return std::nullopt;
    Mix_Chunk* c = it->second;
    ready_.erase(it);
    return c;
}

void ClipDecoder::settle() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return queue_.empty() && busy_.empty(); });
}

size_t ClipDecoder::ready() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ready_.size();
}

void ClipDecoder::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) break;
        busy_ = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        std::string why;  // the caller tries a failed clip again and reports it there
        Mix_Chunk* c = MixerAudio::decode(assets_, busy_, why);
        lock.lock();
        // Never decoded twice: a clip is queued only when neither busy nor ready,
        // and taken only when not busy. Chunks are freed on the game's thread,
        // beside the mixer's other calls.
        if (c) ready_.emplace(busy_, c);
        busy_.clear();
        done_.notify_all();
    }
    lock.unlock();
    // SDL keeps its error text per thread, freed at the end only of the threads it made itself.
    SDL_TLSCleanup();
}

}  // namespace eng
