#pragma once
// Input state for one frame: the pointer (mouse, or the first touch on a
// touch screen), every touch by finger id, and the back key. The backends
// push events; the engine turns them into state at the start of each frame
// and then runs the pointer phases on colliders.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace eng {

class Scene;
class SceneObject;

/// Where a finger is in its touch.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen this frame.
struct Touch {
    int finger_id = 0;
    Vec2 position{0};       // the latest point of this frame
    Vec2 down_position{0};  // where it went down
    TouchPhase phase = TouchPhase::Began;
    // It went down in this frame (it may have moved, or even lifted, since:
    // a phone sends several events between two frames).
    bool down_this_frame = false;
    uint64_t press = 0;  // which press this is (Input::cut_off)
};

/// One event from the platform, in logical screen pixels.
struct InputEvent {
    enum class Type { MouseDown, MouseUp, MouseMove, TouchDown, TouchMove, TouchUp, Back } type;
    Vec2 position{0};  // logical screen pixels, origin bottom-left
    int finger_id = 0;
};

/// The pointer, the touches and the back key, frame by frame, and the pointer phases they give.
class Input {
public:
    /// Queues an event for the next frame.
    void push(const InputEvent& e) { queue_.push_back(e); }
    /// Phase 2: queued events become this frame's state.
    void begin_frame();
    // Phase 5: pointer down / drag / up on colliders of the scene. With
    // `only` (covering layers) the pointer reaches only their UI buttons.
    /// Sends the pointer phases to the collider under the pointer.
    void run_pointer_phases(Scene& scene, const std::vector<SceneObject*>* only = nullptr);
    /// Forgets every press and touch (a new scene).
    void reset();

    // --- mouse
    /// Where the mouse is, in logical screen pixels.
    Vec2 mouse_position() const { return mouse_; }
    // Where the button went down, in a frame whose press it is: the later
    // moves of that frame have taken mouse_position() on already.
    /// Where this frame's press went down.
    Vec2 mouse_down_position() const { return mouse_down_at_; }
    /// The button is down.
    bool mouse_held() const { return mouse_held_; }
    /// It went down this frame.
    bool mouse_down_this_frame() const { return mouse_down_; }
    /// It went up this frame.
    bool mouse_up_this_frame() const { return mouse_up_; }

    // --- touches
    bool multi_touch_enabled = true;
    /// This frame's touches.
    const std::vector<Touch>& touches() const { return touches_; }
    /// The touch of that finger, or null.
    const Touch* touch(int finger_id) const;

    /// The back key was pressed this frame (Engine::take_back says who takes it).
    bool back_pressed() const { return back_; }

    // Where the pointer is: the touch that holds an object, else the mouse,
    // else the first touch. While the press itself is handed out, where it
    // went down.
    /// Where the pointer is for the pointer phases.
    Vec2 pointer_position() const;
    // Every point held down now: the mouse while its button is, and each
    // touch that has not lifted (cleared first; the vector keeps its room).
    // A press a cover cut off is not among them: it rubs nothing any more.
    /// Every point held down now.
    void held_points(std::vector<Vec2>& out) const;

    // --- presses cut off. A cover that comes up (Engine::cover) cuts off
    // every press held at that moment, as a phone cancels the touches under
    // a system dialog: such a press counts for nothing, however it ends. The
    // object it went down on hears on_pointer_cancel at once and no more
    // phases; whoever follows a press itself (a tap button) keeps its id
    // and asks cut_off. A press that begins after the cover is a new one.
    /// The id of the press this finger (-1: the mouse) holds or last held; 0 for none.
    uint64_t press_id(int finger) const;
    /// That press was cut off by a cover: it ends without counting.
    bool cut_off(uint64_t press) const { return press != 0 && press <= cut_through_; }
    /// A cover came up: every press held now is cut off.
    void cut_off_presses();

    // --- a claimer of presses: while one is set, each new press on the
    // world (not on a screen button, not under a cover) is offered to it
    // first, with the screen point it went down at. A press it takes goes
    // to the claimer's object whatever lies there (its pointer down, then
    // its drags and its release), and no tap button or touch wiggle answers
    // it; a press it leaves goes on as it would have. One claimer at a time.
    using PressClaim = std::function<bool(Vec2 screen)>;
    void claim_presses(const SceneObject& owner, PressClaim take);
    void stop_claiming(const SceneObject& owner);
    // This frame's press by this finger (-1: the mouse) went to a claimer.
    bool press_claimed(int finger) const { return claimed_ && claimed_finger_ == finger; }

private:
    std::vector<InputEvent> queue_;
    Vec2 mouse_{0};
    Vec2 mouse_down_at_{0};
    bool mouse_held_ = false, mouse_down_ = false, mouse_up_ = false;
    uint64_t mouse_press_ = 0;  // the id of the mouse's press
    uint64_t presses_ = 0;      // ids given so far; each press takes the next
    uint64_t cut_through_ = 0;  // presses up to this id were cut off
    bool back_ = false;
    std::vector<Touch> touches_;
    // Pointer phases: the pointer is the mouse, or the first touch when the
    // mouse is not in use.
    ObjectRef target_;
    bool target_is_touch_ = false;
    int target_finger_ = -1;
    // The finger holding a screen button down (-1: none, or the mouse).
    int ui_finger_ = -1;
    // Where the target's last phase saw the pointer: a release elsewhere
    // first gets a drag step there.
    Vec2 target_seen_at_{0};
    // While the press is handed out, pointer_position() answers this.
    bool pressing_ = false;
    Vec2 press_at_{0};
    // The claimer, and whether it took this frame's press (by which finger).
    ObjectRef claimer_;
    PressClaim claim_;
    bool claimed_ = false;
    int claimed_finger_ = -1;
    // The claimer's object when it takes this press, else null.
    SceneObject* offer(Vec2 press, int finger);
};

namespace input {
/// The running engine's input.
Input& get();
}  // namespace input

}  // namespace eng
