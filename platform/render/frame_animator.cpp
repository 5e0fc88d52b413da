/*
 * Plays flip-book clips by advancing a clock and writing the current frame's path into the
 * object's sprite. play chooses a clip and rewinds the clock, update derives the frame from the
 * clock, show_frame writes the picture, and complete ends a clip that does not loop and calls
 * on_completed. What lasts between updates is the clip's name: the pointer is looked up again each
 * time, because the clip list may have changed.
 */
#include "platform/render/frame_animator.h"

#include <cmath>

#include "platform/core/clamp_cast.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/toolkit_sprite.h"

namespace eng {

void read_value(const Json& j, FrameClip& v, const RefResolver& r) {
    if (!j.is_object()) throw SceneError("expected a clip {name, frames, fps, loop}, found " + quote_value(j));
    // Resets the target first, so keys left out get their defaults and not what it held before.
    v = {};
    for (auto& [key, value] : j.items()) {
        if (key == "name")
            read_value(value, v.name, r);
        else if (key == "frames")
            read_value(value, v.frames, r);
        else if (key == "fps")
            read_value(value, v.fps, r);
        else if (key == "loop")
            read_value(value, v.loop, r);
        else
            throw SceneError("unknown key \"" + key + "\" in a frame clip");
    }
    // Clips are found by name, and an empty default_clip already means the first clip.
    if (v.name.empty()) throw SceneError("a frame clip needs a name");
}

Json write_value(const FrameClip& v) {
    return Json{{"name", v.name}, {"frames", write_value(v.frames)}, {"fps", v.fps}, {"loop", v.loop}};
}

template <> const char* kind_name<FrameClip>() { return "frame clip"; }
template <> const char* kind_name<std::vector<FrameClip>>() { return "frame clip[]"; }

void FrameAnimator::describe(Describer<FrameAnimator>& d) {
    d.field("clips", &FrameAnimator::clips, range::rate);
    d.field("default_clip", &FrameAnimator::default_clip);
    d.field("play_on_start", &FrameAnimator::play_on_start);
    d.method("play", static_cast<void (FrameAnimator::*)()>(&FrameAnimator::play));
    d.method("stop", &FrameAnimator::stop);
    d.dump([](const FrameAnimator& a, Json& j) {
        j["clip"] = a.current_clip();
        j["frame"] = a.current_frame();
        j["playing"] = a.is_playing();
    });
}

// With duplicate names the first clip wins. The pointer is good only until clips changes.
const FrameClip* FrameAnimator::find_clip(const std::string& name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void FrameAnimator::play() {
    if (!default_clip.empty()) return play(default_clip);
    if (clips.empty()) {
        log::warning(eng::describe(*this) + ": no clips to play");
        return;
    }
    play(clips.front().name);
}

void FrameAnimator::play(const std::string& name) {
    const FrameClip* c = find_clip(name);
    // Returns before any state changes, so a clip already running carries on.
    if (!c) {
        log::warning(eng::describe(*this) + ": no clip \"" + name + "\"");
        return;
    }
    clip_ = c;
    clip_name_ = name;
    frame_ = 0;
    clock_ = 0;
    playing_ = true;
    show_frame();
}

void FrameAnimator::stop() { playing_ = false; }

std::string FrameAnimator::current_picture() const {
    // Look the clip up again: the scene may have replaced the clip list.
    const FrameClip* c = find_clip(clip_name_);
    if (!c || c->frames.empty()) return "";
    // frame_ may lie past the end if a shorter clip has taken this name, so it is held to the last
    // frame.
    return c->frames[size_t(std::min<int>(frame_, int(c->frames.size()) - 1))];
}

void FrameAnimator::set_completed_method(Component& receiver, const std::string& method) {
    // Held by handle and id, so a receiver destroyed before the clip ends
    // simply hears nothing.
    ObjectRef owner = receiver.object_ref();
    uint64_t id = receiver.id();
    on_completed = [owner, id, method](FrameAnimator* a, const std::string& clip) {
        SceneObject* o = owner.get();
        if (!o) return;
        for (Component* c : o->components())
            if (c->id() == id && !c->destroy_pending()) call_method(*c, method, AnimationEvent{a, clip});
    };
}

void FrameAnimator::start() {
    // A clip that was started before start ran is not rewound.
    if (play_on_start && !playing_) play();
}

void FrameAnimator::update() {
    if (!playing_) return;
    clip_ = find_clip(clip_name_);
    // If the clip has gone, playback ends without reporting completion and the sprite keeps its
    // picture.
    if (!clip_) {
        playing_ = false;
        return;
    }
    clock_ += time::delta();
    int count = int(clip_->frames.size());
    // A rate of 0 or less gives an endless length, so the clip holds its first frame and never
    // completes.
    double length = clip_->fps > 0 ? count / double(clip_->fps) : INFINITY;
    if (!clip_->loop && clock_ >= length) {
        // A long frame may jump past several pictures, so the last one is set before completion is
        // reported.
        frame_ = std::max(count - 1, 0);
        show_frame();
        complete();
        return;
    }
    // Four frames at 8 fps last 0.5 s. At 0.3 s the step is floor(2.4) = 2, so frame 2 shows; at
    // 0.6 s a loop has step 4, which wraps to frame 0, and the clock drops to 0.1.
    double step = clip_->fps > 0 ? std::floor(clock_ * clip_->fps) : 0;
    frame_ = count > 0 ? clamp_cast<int>(std::fmod(step, count), 0, count - 1) : 0;
    // Keep the clock small on long loops so frames stay exact.
    if (clip_->loop && clock_ >= length && length > 0) clock_ = std::fmod(clock_, length);
    show_frame();
}

void FrameAnimator::show_frame() {
    std::string pic = current_picture();
    if (pic.empty()) return;
    if (auto* t = object().try_get<ToolkitSprite>())
        t->override_picture = pic;
    else if (auto* s = object().try_get<SpriteRenderer>())
        s->sprite.name = pic;
}

void FrameAnimator::complete() {
    // Cleared before the callback runs, so that a play call made inside it stays in force.
    playing_ = false;
    if (!on_completed) return;
    auto callback = on_completed;  // the callback may rebind or replay
    std::string clip = clip_name_;
    guarded(this, ("animation completed " + clip).c_str(), [&] { callback(this, clip); });
}

}  // namespace eng
