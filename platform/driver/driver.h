#pragma once
// The play driver: drives a running engine through its real input path (the
// events a window would push, at the screen position of an object's
// collider), one whole fixed-step frame at a time, and answers questions
// about the scene. Play scripts are one user of it; tests call it directly.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/backend/headless/headless.h"
#include "platform/core/log.h"
#include "platform/core/object_ref.h"
#include "platform/driver/condition.h"
#include "platform/input/input.h"

namespace eng {

class SceneObject;

// A command that cannot be carried out: no such object, no camera to aim
// with, the pointer already down, a file that cannot be written.
/// A driver command that cannot be carried out.
struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Loads a scene by name, or by build position written as a number, at once;
// throws DriverError with the loader's reason when it cannot.
/// Loads a scene by name or build position at once; throws DriverError with the reason.
void load_scene_now(Engine& engine, const std::string& name_or_position);
// The name itself, or the name at a build position written as a number;
// throws DriverError for a position outside the build list.
/// The scene a name or build position names; throws DriverError past the build list.
std::string scene_name(Engine& engine, const std::string& name_or_position);

/// Plays the running engine through its real input path, a whole fixed-step frame at a time.
class PlayDriver {
public:
    PlayDriver(Engine& engine, HeadlessRunner& runner);

    // --- scenes and time
    // A scene name, or a build position written as a number; loads at once.
    /// Loads the scene at once.
    void load_scene(const std::string& name_or_position);
    /// Runs frames for that many game seconds.
    void wait(double seconds);
    // Runs frames until the condition holds or `within` seconds have passed;
    // the answer of the last check.
    /// Runs frames until the condition holds, for at most `within` seconds.
    CheckResult until(const Condition& c, double within);
    /// One fixed step; in the background only the real clock moves.
    void frame();
    /// Game seconds since the driver started.
    double game_time() const;

    // --- the pointer (the mouse), aimed at objects or world points
    /// Presses on the object, holds 0.1 s and releases.
    void tap(const std::string& object);
    /// Presses on the object and keeps holding.
    void press(const std::string& object);
    // With an object pressed, moves the pointer by the vector from that
    // object to the target, so a tool that follows the pointer lands on it;
    // otherwise onto the target's own press point.
    /// Moves the held pointer so the pressed object lands on the target.
    void move_to(const std::string& target, double seconds);
    /// Moves the pointer to a world point.
    void move_to(Vec2 world, double seconds);
    /// Lets go of the pointer.
    void release();
    /// Press, move and release: the object lands on the target.
    void drag_to(const std::string& object, const std::string& target, double seconds);
    /// The same onto a world point.
    void drag_to(const std::string& object, Vec2 world, double seconds);
    /// The same by a world vector.
    void drag_by(const std::string& object, Vec2 world_vector, double seconds);
    /// Holds on the object and circles round its collider centre.
    void rub(const std::string& object, double seconds);
    // A circular drag about the object's centre; positive degrees turn
    // counter-clockwise.
    /// Turns the object by that many degrees, as a finger going round it.
    void turn(const std::string& object, float degrees, double seconds);
    /// A tap at a world point.
    void tap_at(Vec2 world);
    /// A press at a world point.
    void press_at(Vec2 world);
    // A quick flick, as a device delivers one: a press on the object and a
    // carry by the vector to the target (or to the world point), with
    // kFlickMovesPerFrame moves a frame, the press coming with the first of
    // them and the release with the last, over `seconds` (one frame for 0).
    /// A quick flick of the object onto the target.
    void flick(const std::string& object, const std::string& target, double seconds);
    /// The same onto a world point.
    void flick(const std::string& object, Vec2 world, double seconds);
    static constexpr int kFlickMovesPerFrame = 4;
    /// The pointer is down.
    bool pointer_held() const { return held_; }
    /// Where the pointer is, in screen pixels.
    Vec2 pointer_screen() const { return pointer_; }

    // --- touches by finger id, at world points
    /// That finger touches down at a world point.
    void finger_down(int id, Vec2 world);
    /// It moves there.
    void finger_move(int id, Vec2 world);
    /// It lifts where it is.
    void finger_up(int id);
    /// It lifts at that point.
    void finger_up(int id, Vec2 world);

    // --- several events in one frame
    // Everything `events` does with the pointer, the fingers and the back
    // key reaches the game in one frame, run at the end, as events that
    // come between two frames do: `in_one_frame([&] { press("Shovel");
    // move_to("PShovel", 0); release(); })`.
    /// Everything `events` does reaches the game in one frame.
    void in_one_frame(const std::function<void()>& events);

    // --- the device
    /// Presses the back key.
    void back();
    /// The app leaves for the background.
    void background();
    /// It comes back.
    void foreground();
    /// Stores an integer preference, or deletes it for the value "none".
    void set_pref(const std::string& key, const std::string& value);
    // How the advertising SDK stand-in fills loads from now on: "always",
    // "never" or "alternate".
    /// How the advertising stand-in fills loads from now on.
    void set_ads_fill(const std::string& fill);
    // Draws the scene into a PNG through the backend's hook; false (and a
    // log line) when no backend can draw.
    /// Draws the scene into a PNG; false when no backend can draw.
    bool shot(const std::string& png_path);

    // --- shared state
    // Writes a registered static field ("GameManager.Select_Packet") from a
    // value as a script writes it; DriverError for an unknown class or field,
    // or a value the field cannot take.
    /// Writes a registered static field from its script form.
    void set_static(const std::string& class_field, const std::string& value);

    // --- questions
    /// Tests a condition now.
    CheckResult check(const Condition& c) const;
    /// The same, yes or no, without putting what was found into words.
    bool holds(const Condition& c) const;
    /// {"scene", "time", "objects"} as JSON.
    void dump(const std::string& json_path) const;

    /// A unique name or a path ("Cocos/#2"); null when it names nothing.
    SceneObject* find(const std::string& object) const;
    /// The same; throws DriverError when it names nothing.
    SceneObject& require(const std::string& object) const;
    // The world point a press aims at: the box collider's centre, else the
    // object's position.
    /// The world point a press aims at.
    Vec3 anchor(const SceneObject& o) const;
    /// The screen point a press lands on (a screen-space button's middle).
    Vec2 press_point(const SceneObject& o) const;
    /// A world point in screen pixels, through the main camera.
    Vec2 to_screen(Vec3 world) const;
    /// Every log line since the driver started.
    const LogCapture& log() const { return log_; }
    /// The engine it drives.
    Engine& engine() { return engine_; }

private:
    void push(InputEvent::Type type, Vec2 screen, int finger = 0);
    void press_screen(Vec2 screen, SceneObject* pressed, const char* what);
    /// Moves the pointer in a straight line, one step a frame.
    void glide(Vec2 to, double seconds);
    void flick_by(SceneObject& o, Vec2 screen_vector, double seconds);
    void need_pointer_up(const char* what) const;
    // A condition's answer, in words when `words` (what was expected and found).
    CheckResult ask(const Condition& c, bool words) const;

    Engine& engine_;
    HeadlessRunner& runner_;
    LogCapture log_;
    double start_time_;
    bool held_ = false;
    Vec2 pointer_{0};
    ObjectRef pressed_;
    std::map<int, Vec2> fingers_;
    int one_frame_depth_ = 0;  // inside in_one_frame, frames wait for its end
};

}  // namespace eng
