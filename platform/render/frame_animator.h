#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace eng {

// One flip-book clip. Scene form:
//   {"name": "walk", "frames": ["a.svg", "b.svg"], "fps": 12, "loop": true}
/// One flip-book clip: its frames and their rate.
struct FrameClip {
    std::string name;
    std::vector<std::string> frames;  // picture asset paths
    float fps = 12;
    bool loop = true;
    bool operator==(const FrameClip&) const = default;
};
/// A clip as scene files write it.
void read_value(const Json& j, FrameClip& v, const RefResolver&);
Json write_value(const FrameClip& v);
template <> const char* kind_name<FrameClip>();
template <> const char* kind_name<std::vector<FrameClip>>();
/// The pictures of its frames.
inline void list_assets(const FrameClip& v, std::vector<AssetUse>& out) {
    for (const std::string& frame : v.frames) out.push_back({AssetKind::Picture, frame});
}

// Shows the frames of a clip one after another on game time, by setting the
// picture of the object's ToolkitSprite (by path, bypassing its collection)
// or else its SpriteRenderer. A clip that does not loop holds its last frame
// and reports completion once; a looping clip never completes.
/// Shows a clip's frames one after another on game time.
class FrameAnimator : public Component {
public:
    std::vector<FrameClip> clips;
    std::string default_clip;   // "" = the first clip
    bool play_on_start = true;

    /// Runs when a clip that does not loop reaches its end (guarded).
    std::function<void(FrameAnimator*, const std::string& clip)> on_completed;

    static void describe(Describer<FrameAnimator>& d);

    /// Plays the default clip from its first frame.
    void play();
    /// Plays that clip (an unknown name logs a warning and plays nothing).
    void play(const std::string& clip);
    /// Holds the frame it shows.
    void stop();
    /// A clip is running.
    bool is_playing() const { return playing_; }
    /// The clip shown now.
    const std::string& current_clip() const { return clip_name_; }
    /// The frame shown now, from 0.
    int current_frame() const { return frame_; }
    /// Picture of the frame shown now ("" when nothing has played).
    std::string current_picture() const;

    // Completion goes to this method of `receiver`, found by exact name with
    // an animation argument (method(FrameAnimator*, const std::string&)).
    /// Sends the completion to a method of `receiver` by name.
    void set_completed_method(Component& receiver, const std::string& method);

    /// The clip of that name, or null.
    const FrameClip* find_clip(const std::string& name) const;

    void start() override;
    void update() override;

private:
    void show_frame();
    void complete();

    const FrameClip* clip_ = nullptr;  // points into clips while playing
    std::string clip_name_;
    int frame_ = 0;
    double clock_ = 0;  // seconds into the clip
    bool playing_ = false;
};

}  // namespace eng
