#pragma once
// The steps level routines are written in, so a routine reads like its table
// of steps: "move M to (X1, Y1) at 0.7", "scale S to 0.5 at 6", "rotate M to
// z 7 at 35", "arm the marker". Each is one tween request with the keys the
// levels always give (moves are local, linear and at once unless a Move says
// otherwise), or the few calls that switch a tap target on and off.
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"

// How fast a tween goes: a speed (units or degrees per second), or seconds.
struct Pace {
    const char* key = "speed";
    float value = 0;
    Pace(float speed) : value(speed) {}  // a plain number is a speed
    static Pace seconds(float time) {
        Pace p(time);
        p.key = "time";
        return p;
    }
};

// The method a move calls when it ends, by name, as a completion callback.
struct Then {
    const char* method = nullptr;    // none: nothing is called
    eng::SceneObject* on = nullptr;  // the object it is called on; none: the moved one
    eng::MessageArg with{};          // its argument (an int or an object), if any
};

// What a move may add to its target and pace: a delay, its ease, a loop
// ("loop" starts it again from where it began, "pingPong" runs it there and
// back) and what it calls when it ends.
struct Move {
    float delay = 0;
    const char* ease = "linear";
    const char* loop = nullptr;
    Then then{};
};

// Local moves ("islocal" true): both axes, or one.
void move_local(eng::SceneObject& o, eng::Vec2 to, Pace pace, const Move& how = {});
void move_local_x(eng::SceneObject& o, float x, Pace pace, const Move& how = {});
void move_local_y(eng::SceneObject& o, float y, Pace pace, const Move& how = {});
// The shade outside the windows of the heating and chocolate halls passes
// again and again for as long as the level lasts.
void keep_shade_passing();

// Scale x and y to the same value; z is left as it is.
void scale_xy(eng::SceneObject& o, float to, float speed);
// Rotate to z (world angles, no local flag).
void rotate_z(eng::SceneObject& o, float z, float speed);

// A tap target becomes due: its tap button on and a pulsing selectEffect.
void arm_tap(eng::SceneObject& target);
// And done: the button off, the pulse switched off and removed, and the
// pulse's tween stopped (removing the effect alone would leave it pulsing).
void disarm_tap(eng::SceneObject& target);
