#pragma once
// Decodes a scene's clips on a thread of its own before they are first
// played: an Ogg is decoded whole, 0.3 to 1.5 ms a clip and the music's
// loop some 6.5 ms, which a frame should not spend. The mixer asks for the
// clips when a scene loads and takes each when it first plays it; a clip
// it asks for before the worker got to it is decoded by the caller (taken
// off the queue), and one the worker is on is waited for, as it is done
// sooner than begun again.
//
// Decoding reads the clip's file and the mixer's format only, so it runs
// beside the game's calls to the mixer and the mixing itself. A clip that
// fails here is left to the caller, which tries it again and reports it.
//
// In the browser there are no threads: nothing is decoded ahead, and every
// clip is decoded on its first play as before.
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace eng {

class AssetLibrary;

class ClipDecoder {
public:
    // The mixer's device is open: its format is what clips decode to.
    explicit ClipDecoder(const AssetLibrary& assets);
    ~ClipDecoder();  // stops the worker; the chunks not taken are freed
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    // The clips to have ready now (those held already left out): queued
    // in this order. What was queued or decoded for another scene and is
    // not among them is dropped.
    void expect(const std::vector<std::string>& clips);
    // The clip's chunk, decoded here, for the caller to own; nullopt when
    // the caller should decode it (never asked for, not begun, or failed).
    std::optional<Mix_Chunk*> take(const std::string& clip);
    // Waits until nothing is queued or being decoded.
    void settle();
    // Decoded and waiting to be taken.
    size_t ready() const;

private:
    void run();

    const AssetLibrary& assets_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // queued, or stop_
    std::condition_variable done_;  // a decode ended
    std::deque<std::string> queue_;
    std::string busy_;  // the clip being decoded, "" when none
    std::map<std::string, Mix_Chunk*> ready_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace eng
