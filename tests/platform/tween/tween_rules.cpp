// The tween rules the game's requests rely on, one table of cases. Every case
// runs on the same small scene: "Parent" (a root) holding "Obj", and "Other"
// beside them; Obj and Other carry a probe that records completion calls.
// Frames are 1/60 s, so 30 frames are half a second.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/registry.h"
#include "platform/tween/tween.h"
#include "tests/support/fixture.h"

namespace {

using eng::ObjectRef;
using eng::TweenArgs;
using eng::Vec3;

// One completion call as a probe saw it. The calls() step compares the texts, and
// last_call_saw_x() reads the position saved at that moment.
struct Call {
    std::string what;  // "Obj.Done", "Other.DoneWith 7"
    float obj_x;       // Obj's local x when the call came
};

// Supplies the methods that the table names under "oncomplete". Each one except Fails() leaves a
// Call behind, so a step can check which object was called, with what argument and in what order.
struct TweenProbe : eng::Component {
    // Shared by the probes on Obj and Other, which keeps calls from both objects in one sequence.
    // It also outlives a single case, so the test body has to clear it.
    static inline std::vector<Call> calls;

    void Done() { record("Done"); }
    // The argument becomes part of the text: 7 gives "DoneWith 7". Because the parameter is an
    // int, the case that passes 3.0 expects "DoneWith 3".
    void DoneWith(int v) { record("DoneWith " + std::to_string(v)); }
    // A reference that tests false is written as "none" instead of being followed to a name.
    void DoneWithObject(ObjectRef r) { record("DoneWithObject " + (r ? r->name : std::string("none"))); }
    // Throws without recording, so a case using it finds no entry from this probe and must look in
    // the log instead.
    void Fails() { throw eng::SceneError("probe failed on purpose"); }
    // Sends its object back to x 0, from inside a completion callback.
    void Chain() {
        // Recorded before the new request, so the saved x belongs to the tween that has just
        // ended.
        record("Chain");
        // From x 3 this covers 3 units in 30 frames, 0.1 a frame. The case expects x to be still 3
        // in the frame of the callback and 2.9 one frame later.
        eng::tween::move(object(), {{"x", 0}, {"time", 0.5}, {"easetype", "linear"}});
    }

    void record(const std::string& what) {
        // Looks up Obj by name even when the probe sits on Other, so obj_x has the same meaning in
        // every entry. An object called "Obj" must therefore exist whenever a callback records.
        calls.push_back({object().name + "." + what, object().scene().find("Obj").local_position().x});
    }
    // The strings here are the names the table uses for "oncomplete", so renaming one means
    // changing the cases that use it too.
    static void describe(eng::Describer<TweenProbe>& d) {
        d.method("Done", &TweenProbe::Done);
        d.method("DoneWith", &TweenProbe::DoneWith);
        d.method("DoneWithObject", &TweenProbe::DoneWithObject);
        d.method("Fails", &TweenProbe::Fails);
        d.method("Chain", &TweenProbe::Chain);
    }
};

// What a step gets to work on. The pointers do not own their objects: once a step destroys Parent,
// later steps in that case must not touch parent or obj, and the existing case then looks only at
// the scene's tween count.
struct Ctx {
    test::EngineFixture& f;
    eng::SceneObject* parent;
    eng::SceneObject* obj;
    eng::SceneObject* other;
    eng::TweenSystem& tweens() { return f.scene().tweens(); }
};

// One action or check. It is made while the table is built but runs later, inside a test, so
// whatever it needs is captured by value and scene objects come in through Ctx.
struct Step {
    std::string label;
    std::function<void(Ctx&)> run;
};

// One row of the table: its steps run in order on a fresh scene. The id becomes part of the test's
// name, so it must be unique and use only letters, digits and underscores. The rule is text
// because some rows have "end" or "other" instead of a number.
struct RuleCase {
    const char* id;  // test name
    const char* rule;
    std::vector<Step> steps;
};

// Small enough to catch a tween that is one frame off: 3 units in 30 frames is 0.1 a frame, a
// hundred times this tolerance.
constexpr float kTol = 1e-3f;

// Angles compared round the circle: 359.9999 is 0.
void expect_angle(float got, float want) {
    // The remainder drops whole turns: -45 against 315 differs by 360, which leaves 0.
    float d = std::fmod(std::fabs(got - want), 360.0f);
    // Takes the shorter way round. For 1 against 359 the remainder is 358, and 360 - 358 gives a
    // distance of 2.
    EXPECT_LT(std::fmin(d, 360 - d), kTol) << "angle " << got << ", expected " << want;
}
void expect_vec(Vec3 got, Vec3 want) {
    // Non-fatal checks, so a wrong x does not hide a wrong y or z, and the axis number tells them
    // apart in the output.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], kTol) << "axis " << i;
}

// --- steps

Step move(TweenArgs a) { return {"move", [a](Ctx& c) { eng::tween::move(*c.obj, a); }}; }
// Like move(), this acts on Obj alone; requests for Other are written out through with(). The
// arguments are copied into the closure because the temporary in the table row is gone by the time
// the step runs.
Step scale(TweenArgs a) { return {"scale", [a](Ctx& c) { eng::tween::scale(*c.obj, a); }}; }
Step rotate(TweenArgs a) { return {"rotate", [a](Ctx& c) { eng::tween::rotate(*c.obj, a); }}; }
// Runs whole engine frames through the runner, whereas tick() advances only the tweens. Counts add
// up across steps: frames(29) then frames(1) checks both sides of the end of a half-second tween.
Step frames(int n) {
    return {"frames " + std::to_string(n), [n](Ctx& c) {
                for (int i = 0; i < n; ++i) c.f.frame();
            }};
}
// The scene's tweens alone, with a frame time other than the runner's.
Step tick(float dt, int n) {
    return {"tick " + std::to_string(dt) + " x" + std::to_string(n), [=](Ctx& c) {
                // With a 0.25 s loop and dt 0.1, three ticks reach 0.3 s and the case still
                // expects the exact end value 1. The 0.05 s left over is kept, so the fourth tick
                // stands at 0.15 s of the new cycle, and 0.15 / 0.25 gives x 0.6.
                for (int i = 0; i < n; ++i) c.tweens().advance(c.f.scene(), dt);
            }};
}
// For actions and checks without a helper of their own, such as moving Parent or making a request
// that needs a pointer from Ctx.
Step with(const char* label, std::function<void(Ctx&)> f) { return {label, std::move(f)}; }
// World coordinates, so Parent's position and scale count; local() below leaves them out. The
// islocal cases check both to show which of the two the tween worked in.
Step pos(float x, float y, float z) {
    return {"world position", [=](Ctx& c) { expect_vec(c.obj->position(), {x, y, z}); }};
}
Step local(float x, float y, float z) {
    return {"local position", [=](Ctx& c) { expect_vec(c.obj->local_position(), {x, y, z}); }};
}
Step x_is(float x) {
    return {"local x", [=](Ctx& c) { EXPECT_NEAR(c.obj->local_position().x, x, kTol); }};
}
// No tolerance here: used where a tween must land on its end value itself, so a result that is
// merely close fails.
Step x_exactly(float x) {
    return {"local x exactly", [=](Ctx& c) { EXPECT_EQ(c.obj->local_position().x, x); }};
}
// Reads the local scale, so a scaled Parent does not change the expected numbers: x 3 under a
// parent scaled by 2 is still 3.
Step scale_is(float x, float y, float z) {
    return {"local scale", [=](Ctx& c) { expect_vec(c.obj->local_scale(), {x, y, z}); }};
}
// Compared as an angle because the same turn can be read back as different numbers. With Parent
// turned by 90, a world z of 180 goes with a local z of 90.
Step world_z(float z) { return {"world z angle", [=](Ctx& c) { expect_angle(c.obj->euler().z, z); }}; }
Step local_z(float z) { return {"local z angle", [=](Ctx& c) { expect_angle(c.obj->local_euler().z, z); }}; }
// True covers more than movement: the cases expect it during a delay, while paused and under an
// inactive parent as well.
Step tweening(bool on) {
    return {on ? "tweening" : "still", [=](Ctx& c) { EXPECT_EQ(eng::tween::is_tweening(*c.obj), on); }};
}
// Delayed tweens are counted too. A move delayed by 0.25 s makes this 2 through frame 14, and 1 in
// frame 15, when it begins and replaces the running move.
Step tweens_on_obj(size_t n) {
    return {"tweens on Obj", [=](Ctx& c) { EXPECT_EQ(c.tweens().tweens_of(*c.obj).size(), n); }};
}
// Covers Other's tweens as well, so it shows whether anything is left behind after a stop, a
// failed callback or a destroyed object.
Step tweens_in_scene(size_t n) {
    return {"tweens in the scene", [=](Ctx& c) { EXPECT_EQ(c.tweens().count(), n); }};
}
// Of the only tween on Obj.
Step target_z(float z) {
    // Reads the target stored in the tween, not the one in the request: a rotation from 0 to -1080
    // is expected to hold -720.
    return {"adjusted z target", [=](Ctx& c) {
                auto list = c.tweens().tweens_of(*c.obj);
                // Guards the access to the first element. A fatal assertion leaves only this
                // lambda, and the test body then ends the case.
                ASSERT_EQ(list.size(), 1u);
                EXPECT_NEAR(list[0]->to.z, z, kTol);
            }};
}
// Shows the length worked out from "speed": 3 units at 6 a second is 0.5 s. With a delay it is
// read after the delay has run out, since the start may have changed: from -3 to 3 at the same
// speed is 1 s.
Step duration(float d) {
    return {"duration", [=](Ctx& c) {
                auto list = c.tweens().tweens_of(*c.obj);
                ASSERT_EQ(list.size(), 1u);
                EXPECT_NEAR(list[0]->duration, d, kTol);
            }};
}
// Compares the complete list since the start of the case, not just the calls since the last check.
// An empty list means that nothing has been called so far.
Step calls(std::vector<std::string> want) {
    return {"completion calls", [want](Ctx&) {
                std::vector<std::string> got;
                for (auto& call : TweenProbe::calls) got.push_back(call.what);
                EXPECT_EQ(got, want);
            }};
}
Step last_call_saw_x(float x) {
    return {"Obj's x at the last call", [=](Ctx&) {
                // Stops here when no call was recorded, since back() on an empty vector is
                // undefined.
                ASSERT_FALSE(TweenProbe::calls.empty());
                // The value was saved inside the callback, so equality shows that the final
                // position was already written when the callback ran.
                EXPECT_EQ(TweenProbe::calls.back().obj_x, x);
            }};
}
Step log_has(std::string text) {
    // The text is streamed as well, because a failed EXPECT_TRUE would otherwise report only a
    // false value.
    return {"log has " + text, [text](Ctx& c) { EXPECT_TRUE(c.f.log.contains(text)) << text; }};
}
Step no_errors() {
    return {"no errors logged", [](Ctx& c) {
                // Adds one failure for each error line, with its text. Lower levels pass: the
                // unknown callback name is expected in the log and still must not count as an
                // error.
                for (auto& l : c.f.log.lines()) EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
            }};
}
Step stop() { return {"stop", [](Ctx& c) { eng::tween::stop(*c.obj); }}; }
// Limited to one kind: in its case the move halts at x 2 while the scale tween runs on to 2.
Step stop_moves() { return {"stop moves", [](Ctx& c) { eng::tween::stop(*c.obj, eng::TweenKind::Move); }}; }
// Holds a delay as well as movement. With a delay of 0.5 s, 15 frames before the pause and 15
// after resume() use it up, however many frames pass in between.
Step pause() { return {"pause", [](Ctx& c) { eng::tween::pause(*c.obj); }}; }
Step resume() { return {"resume", [](Ctx& c) { eng::tween::resume(*c.obj); }}; }
// Switches Obj off through its parent. Frames spent inactive count neither towards the delay nor
// towards the duration, so the case expects the tween to pick up where it stopped.
Step parent_active(bool on) { return {"parent active", [=](Ctx& c) { c.parent->set_active(on); }}; }

// Used in most rows because the expected value is then a plain fraction of the way: 30 of 60
// frames is half.
const char* kLinear = "linear";
// The expected spring curve, computed here apart from the engine. It gives 0 at 0 and 1 at 1 but
// overshoots in between: at 0.5 it is about 1.05.
double spring_ref(double v) {
    // Keeps 1 - v from going negative, since pow() of a negative base with the exponent 2.2 is not
    // a number.
    v = std::fmin(1, std::fmax(0, v));
    return (std::sin(v * std::numbers::pi * (0.2 + 2.5 * v * v * v)) * std::pow(1 - v, 2.2) + v) * (1 + 1.2 * (1 - v));
}

// The table is built on the first call and kept, so the reference it returns stays valid.
const std::vector<RuleCase>& rule_cases() {
    // Reading a row: with x 3, time 1 and delay 0.5, the first 30 frames are the delay (x 0), the
    // next 30 are half the way (1.5) and the last 30 reach 3. Unless a step changes it, Obj starts
    // at position 0 and scale 1.
    static const std::vector<RuleCase> cases = {
        // --- 1. keys in any case, every number a float
        {"keys_in_any_case", "1",
         {move({{"X", 3}, {"Time", 1.0}, {"EaseType", kLinear}, {"DELAY", 0.5f}}), frames(30), x_is(0),
          frames(30), x_is(1.5f), frames(30), x_exactly(3), tweening(false), no_errors()}},
        {"int_float_double_alike", "1",
         {scale({{"x", 2}, {"y", 2.0f}, {"z", 2.0}, {"time", 1}, {"easetype", kLinear}}), frames(30),
          scale_is(1.5f, 1.5f, 1.5f), frames(30), scale_is(2, 2, 2)}},
        {"args_lookup_ignores_case", "1",
         {with("TweenArgs::get", [](Ctx&) {
             // Keys are written in one case and asked for in another, with a string, an int and a
             // double as values.
             TweenArgs a{{"easeType", kLinear}, {"loopType", 2}, {"Delay", 1.5}};
             EXPECT_TRUE(a.has("easetype"));
             EXPECT_TRUE(a.has("LOOPTYPE"));
             EXPECT_TRUE(a.has("delay"));
             // A key that was not given is reported as absent, although a request without "time"
             // runs for one second.
             EXPECT_FALSE(a.has("time"));
         })}},

        // --- 2. untouched axes, local or world
        {"missing_axes_keep_their_value", "2",
         {move({{"y", 2}, {"time", 1}, {"easetype", kLinear}}), frames(30), local(0, 1, 0),
          with("game moves x and z", [](Ctx& c) { c.obj->set_local_position({5, 1, -1}); }), frames(30),
          local(5, 2, -1)}},
        {"islocal_moves_in_parent_coordinates", "2",
         {with("parent at 10, scale 2", [](Ctx& c) {
              // Local x 2 under this parent is world x 10 + 2 * 2 = 14, so the two checks at the
              // end cannot both pass if the wrong space is used.
              c.parent->set_local_position({10, 0, 0});
              c.parent->set_local_scale({2, 2, 1});
          }),
          move({{"x", 2}, {"islocal", true}, {"time", 1}, {"easetype", kLinear}}), frames(60), local(2, 0, 0),
          pos(14, 0, 0)}},
        {"moves_without_islocal_use_world", "2",
         {with("parent at 10, scale 2", [](Ctx& c) {
              // The same parent with a world target: x 2 in the world is (2 - 10) / 2 = -4 in
              // local terms.
              c.parent->set_local_position({10, 0, 0});
              c.parent->set_local_scale({2, 2, 1});
          }),
          move({{"x", 2}, {"time", 1}, {"easetype", kLinear}}), frames(60), pos(2, 0, 0), local(-4, 0, 0)}},
        {"position_gives_all_three_axes", "2",
         {move({{"position", Vec3(1, 2, 3)}, {"time", 1}, {"easetype", kLinear}}), frames(30), local(0.5f, 1, 1.5f),
          frames(30), local(1, 2, 3)}},
        {"rotate_without_islocal_uses_world_angles", "2",
         {with("parent turned 90", [](Ctx& c) { c.parent->set_local_euler({0, 0, 90}); }),
          rotate({{"z", 180}, {"time", 1}, {"easetype", kLinear}}), frames(30), world_z(135), frames(30),
          world_z(180), local_z(90)}},
        {"rotate_islocal_uses_local_angles", "2",
         {with("parent turned 90", [](Ctx& c) { c.parent->set_local_euler({0, 0, 90}); }),
          rotate({{"z", 180}, {"islocal", true}, {"time", 1}, {"easetype", kLinear}}), frames(60), local_z(180),
          world_z(270)}},
        {"scale_works_on_local_scale", "2",
         {with("parent scale 2", [](Ctx& c) { c.parent->set_local_scale({2, 2, 2}); }),
          scale({{"x", 3}, {"time", 1}, {"easetype", kLinear}}), frames(60), scale_is(3, 1, 1)}},

        // --- 3. speed, default time, when start values are taken
        {"speed_move_x_0_to_3_at_6_lasts_30_frames", "3",
         {move({{"x", 3}, {"speed", 6}, {"easetype", kLinear}}), duration(0.5f), frames(29), x_is(2.9f),
          tweening(true), frames(1), x_exactly(3), tweening(false)}},
        {"speed_counts_axes_not_given_as_unchanged", "3",
         {with("Obj at y 5", [](Ctx& c) { c.obj->set_local_position({0, 5, 0}); }),
          move({{"x", 3}, {"speed", 6}, {"easetype", kLinear}}), duration(0.5f), frames(30), local(3, 5, 0)}},
        {"speed_distance_is_the_3_vector", "3",
         {move({{"x", 3}, {"y", 4}, {"speed", 5}, {"easetype", kLinear}}), duration(1), frames(59), tweening(true),
          frames(1), local(3, 4, 0), tweening(false)}},
        {"speed_wins_over_time", "3",
         {move({{"x", 3}, {"time", 5}, {"speed", 6}, {"easetype", kLinear}}), duration(0.5f)}},
        {"rotation_speed_is_degrees_per_second", "3",
         {rotate({{"z", 90}, {"speed", 45}, {"easetype", kLinear}}), duration(2), frames(60), world_z(45),
          frames(60), world_z(90), tweening(false)}},
        {"start_and_speed_duration_taken_after_delay", "3",
         {move({{"x", 3}, {"speed", 6}, {"delay", 1}, {"easetype", kLinear}}), frames(30),
          with("game puts Obj at x -3", [](Ctx& c) { c.obj->set_local_position({-3, 0, 0}); }), frames(30),
          x_is(-3), duration(1), frames(30), x_is(0), frames(29), tweening(true), frames(1), x_exactly(3),
          tweening(false)}},
        {"default_time_1s_and_ease_out_expo", "3",
         {move({{"x", 1}}), duration(1), frames(30), x_is(0.96875f), frames(29), tweening(true), frames(1),
          x_exactly(1), tweening(false)}},
        {"zero_time_completes_on_first_advance", "3",
         {move({{"x", 2}, {"time", 0}, {"oncomplete", "Done"}}), tweening(true), calls({}), frames(1), x_exactly(2),
          calls({"Obj.Done"}), tweening(false)}},
        {"zero_distance_at_speed_completes_on_first_advance", "3",
         {move({{"x", 0}, {"speed", 3}, {"oncomplete", "Done"}}), frames(1), calls({"Obj.Done"}), tweening(false)}},

        // --- 4. rotation targets
        {"rotate_0_to_minus_1080_turns_to_minus_720", "4",
         {rotate({{"z", -1080}, {"speed", 45}, {"easetype", kLinear}}), target_z(-720), duration(16), frames(60),
          world_z(315)}},
        {"rotate_350_to_10_turns_up_to_370", "4",
         {with("at 350", [](Ctx& c) { c.obj->set_local_euler({0, 0, 350}); }),
          rotate({{"z", 10}, {"time", 1}, {"easetype", kLinear}}), target_z(370), frames(15), world_z(355), frames(45),
          world_z(10)}},
        {"rotate_10_to_350_turns_down_to_minus_10", "4",
         {with("at 10", [](Ctx& c) { c.obj->set_local_euler({0, 0, 10}); }),
          rotate({{"z", 350}, {"time", 1}, {"easetype", kLinear}}), target_z(-10), frames(15), world_z(5), frames(45),
          world_z(350)}},
        {"rotate_starts_from_angles_in_0_to_360", "4",
         {with("local z -90 reads 270", [](Ctx& c) { c.obj->set_local_euler({0, 0, -90}); }),
          rotate({{"z", 0}, {"time", 1}, {"easetype", kLinear}}), target_z(360), frames(30), world_z(315)}},
        {"rotation_target_adjusted_once_per_axis", "4",
         {with("adjust_rotation_target", [](Ctx&) {
             // The expected values follow one pattern: a target more than 180 degrees from the
             // start moves by a single 360 towards it. Here -1080 becomes -720, which still leaves
             // two full turns, or 16 s at 45 degrees a second.
             EXPECT_EQ(eng::adjust_rotation_target(0, -1080), -720);
             EXPECT_EQ(eng::adjust_rotation_target(350, 10), 370);
             EXPECT_EQ(eng::adjust_rotation_target(10, 350), -10);
             // Exactly half a turn is not more than 180, so the target stays as given, and the
             // next line checks the same going down.
             EXPECT_EQ(eng::adjust_rotation_target(0, 180), 180);
             EXPECT_EQ(eng::adjust_rotation_target(0, -180), -180);
             // One shift only, however far away the target is: -15000 + 360 = -14640, with many
             // turns still to go.
             EXPECT_EQ(eng::adjust_rotation_target(5, -15000), -14640);
             EXPECT_EQ(eng::adjust_rotation_target(90, 45), 45);
         })}},

        // --- 5. loop modes
        {"loop_restarts_from_start", "5",
         {move({{"x", 2}, {"time", 1}, {"easetype", kLinear}, {"loopType", "loop"}}), frames(30), x_is(1),
          frames(30), x_exactly(2), frames(15), x_is(0.5f), frames(15), x_is(1), frames(120), x_is(1),
          tweening(true)}},
        {"ping_pong_runs_there_and_back", "5",
         {move({{"x", 2}, {"time", 1}, {"easetype", kLinear}, {"looptype", "pingPong"}}), frames(30), x_is(1),
          frames(30), x_exactly(2), frames(30), x_is(1), frames(30), x_exactly(0), frames(30), x_is(1),
          tweening(true)}},
        {"ping_pong_back_is_the_curve_mirrored", "5",
         {move({{"x", 2}, {"time", 1}, {"easetype", "easeInQuad"}, {"looptype", "pingpong"}}), frames(30),
          x_is(0.5f), frames(45), x_is(1.125f)}},
        {"loop_keeps_time_past_the_cycle_end", "5",
         {move({{"x", 1}, {"time", 0.25}, {"easetype", kLinear}, {"looptype", "loop"}}), tick(0.1f, 3), x_exactly(1),
          tick(0.1f, 1), x_is(0.6f)}},
        {"frame_time_past_the_delay_counts", "5",
         {move({{"x", 1}, {"time", 1}, {"delay", 0.25}, {"easetype", kLinear}}), tick(0.1f, 3), x_is(0.05f)}},
        {"frame_times_that_are_not_floats_add_up", "5",
         {move({{"x", 1}, {"time", 0.5}, {"easetype", kLinear}}), tick(0.02f, 24), tweening(true), tick(0.02f, 1),
          x_exactly(1), tweening(false)}},
        {"loop_types_as_numbers", "5",
         {move({{"x", 2}, {"time", 1}, {"easetype", kLinear}, {"LOOPTYPE", 2}}),
          scale({{"x", 2}, {"time", 1}, {"easetype", kLinear}, {"LoopType", 1}}), frames(90), x_is(1),
          scale_is(1.5f, 1, 1), tweening(true)}},
        {"loop_type_none_ends", "5",
         {move({{"x", 2}, {"time", 1}, {"easetype", kLinear}, {"looptype", 0}}), frames(60), tweening(false),
          frames(30), x_exactly(2)}},
        {"loop_rotate_cycle_from_speed", "5",
         {rotate({{"z", -1080}, {"loopType", "loop"}, {"speed", 45}, {"easeType", kLinear}}), frames(960),
          world_z(0), tweening(true), frames(60), world_z(315)}},

        // --- 6. replacement and repeats
        {"new_request_replaces_running_one", "6",
         {move({{"x", 4}, {"time", 1}, {"easetype", kLinear}, {"oncomplete", "Done"}}), frames(30), x_is(2),
          move({{"y", 2}, {"time", 1}, {"easetype", kLinear}}), tweens_on_obj(1), frames(60), local(2, 2, 0),
          tweening(false), calls({})}},
        {"repeat_of_running_request_is_dropped", "6",
         {move({{"x", 4}, {"time", 2}, {"easetype", kLinear}}), frames(30), x_is(1),
          move({{"X", 4.0f}, {"TIME", 2.0}, {"EaseType", kLinear}}), tweens_on_obj(1), tweens_in_scene(1),
          frames(89), tweening(true),
          frames(1), x_exactly(4), tweening(false)}},
        {"one_changed_value_replaces", "6",
         {move({{"x", 4}, {"time", 2}, {"easetype", kLinear}}), frames(30),
          move({{"x", 4}, {"time", 3}, {"easetype", kLinear}}), tweens_on_obj(1), frames(90), x_is(2.5f)}},
        {"delayed_request_replaces_when_it_begins", "6",
         {move({{"x", 4}, {"time", 1}, {"easetype", kLinear}}),
          move({{"y", 2}, {"time", 1}, {"delay", 0.25}, {"easetype", kLinear}}), frames(14), tweens_on_obj(2),
          frames(1), tweens_on_obj(1), x_is(1), frames(60), local(1, 2, 0)}},
        {"delayed_tween_is_not_running_yet", "6",
         {move({{"x", 4}, {"time", 1}, {"delay", 1}, {"easetype", kLinear}}),
          move({{"y", 2}, {"time", 2}, {"easetype", kLinear}}), tweens_on_obj(2), frames(60), tweens_on_obj(1),
          // Replaced in frame 60 before it advanced: y stays where frame 59 left it.
          local(0, 59.0f / 60, 0), frames(60), local(4, 59.0f / 60, 0)}},
        {"repeat_is_checked_after_its_own_delay", "6",
         {move({{"x", 4}, {"time", 1}, {"delay", 0.5}, {"easetype", kLinear}}), frames(45),
          move({{"x", 4}, {"time", 1}, {"delay", 0.5}, {"easetype", kLinear}}), tweens_on_obj(2), frames(30),
          tweens_on_obj(1), frames(15), x_exactly(4), tweening(false)}},
        {"kinds_do_not_replace_each_other", "6",
         {move({{"x", 2}, {"time", 1}, {"easetype", kLinear}}), scale({{"x", 3}, {"time", 1}, {"easetype", kLinear}}),
          rotate({{"z", 90}, {"time", 1}, {"easetype", kLinear}}), tweens_on_obj(3), frames(60), local(2, 0, 0),
          scale_is(3, 1, 1), world_z(90), tweening(false)}},
        {"finished_tween_does_not_block_a_repeat", "6",
         {move({{"x", 2}, {"time", 0.5}, {"easetype", kLinear}}), frames(30),
          with("back to 0", [](Ctx& c) { c.obj->set_local_position({0, 0, 0}); }),
          move({{"x", 2}, {"time", 0.5}, {"easetype", kLinear}}), frames(15), x_is(1)}},

        // --- 7. completion callbacks
        {"oncomplete_calls_tweened_object_after_final_value", "7",
         {move({{"x", 3}, {"time", 0.5}, {"easetype", kLinear}, {"oncomplete", "Done"}}), frames(29), calls({}),
          frames(1), calls({"Obj.Done"}), last_call_saw_x(3), frames(30), calls({"Obj.Done"})}},
        {"oncompletetarget_with_int_params", "7",
         {with("move", [](Ctx& c) {
              // Written through with() because Other exists only once the test runs, long after
              // the table's arguments are made.
              eng::tween::move(*c.obj, {{"x", 1}, {"time", 0.5}, {"oncomplete", "DoneWith"},
                                        {"oncompletetarget", ObjectRef(c.other)}, {"oncompleteparams", 7}});
          }),
          frames(30), calls({"Other.DoneWith 7"})}},
        {"oncompleteparams_object", "7",
         {with("move", [](Ctx& c) {
              // No target is given, so the callback goes to Obj, with Other as its argument.
              eng::tween::move(*c.obj, {{"x", 1}, {"time", 0.5}, {"oncomplete", "DoneWithObject"},
                                        {"oncompleteparams", ObjectRef(c.other)}});
          }),
          frames(30), calls({"Obj.DoneWithObject Other"})}},
        {"oncompleteparams_whole_double_is_int", "7",
         {move({{"x", 1}, {"time", 0.5}, {"oncomplete", "DoneWith"}, {"oncompleteparams", 3.0}}), frames(30),
          calls({"Obj.DoneWith 3"})}},
        {"empty_or_unknown_name_calls_nothing", "7",
         {move({{"x", 1}, {"time", 0.5}, {"oncomplete", ""}}),
          scale({{"x", 2}, {"time", 0.5}, {"oncomplete", "NoSuchMethod"}}), frames(30), calls({}), tweening(false),
          no_errors(), log_has("no method NoSuchMethod() on \"Obj\"")}},
        {"throwing_callback_is_logged_and_frame_goes_on", "7",
         {move({{"x", 1}, {"time", 0.5}, {"oncomplete", "Fails"}}), with("Other moves too", [](Ctx& c) {
              // Requested after Obj's tween and just as long, so both end in frame 30. The
              // exception from Obj's callback must not keep this one from completing.
              eng::tween::move(*c.other, {{"x", 1}, {"time", 0.5}, {"oncomplete", "Done"}});
          }),
          frames(30), log_has("probe failed on purpose"), calls({"Other.Done"}), x_exactly(1), tweens_in_scene(0)}},
        {"missing_oncompletetarget_is_logged", "7",
         {with("move, callback on Other", [](Ctx& c) {
              eng::tween::move(*c.obj, {{"x", 1}, {"time", 0.5}, {"oncomplete", "Done"},
                                        {"oncompletetarget", ObjectRef(c.other)}});
              // Destroyed before the first frame, while Obj's tween still refers to it. The move
              // must finish at x 1 all the same, with only the callback dropped and logged.
              c.other->destroy();
          }),
          frames(30), calls({}), log_has("missing or destroyed"), x_exactly(1)}},
        {"loop_calls_at_each_cycle_end", "7",
         {move({{"x", 1}, {"time", 0.5}, {"looptype", "loop"}, {"oncomplete", "Done"}}), frames(90),
          calls({"Obj.Done", "Obj.Done", "Obj.Done"})}},
        {"ping_pong_calls_at_each_leg_end", "7",
         {move({{"x", 1}, {"time", 0.5}, {"looptype", "pingPong"}, {"oncomplete", "Done"}}), frames(60),
          calls({"Obj.Done", "Obj.Done"}), x_exactly(0)}},
        {"request_from_callback_advances_next_frame", "7",
         {move({{"x", 3}, {"time", 0.5}, {"easetype", kLinear}, {"oncomplete", "Chain"}}), frames(30),
          calls({"Obj.Chain"}), x_exactly(3), tweens_on_obj(1), frames(1), x_is(2.9f), frames(29), x_exactly(0),
          tweening(false)}},

        // --- 8. stop, pause, resume, is-tweening
        {"stop_leaves_object_where_it_is", "8",
         {move({{"x", 4}, {"time", 1}, {"easetype", kLinear}, {"oncomplete", "Done"}}),
          scale({{"x", 2}, {"time", 1}, {"easetype", kLinear}}), frames(30), stop(), tweening(false),
          tweens_in_scene(0), frames(30), x_is(2), scale_is(1.5f, 1, 1), calls({})}},
        {"stop_of_one_kind_keeps_the_others", "8",
         {move({{"x", 4}, {"time", 1}, {"easetype", kLinear}}), scale({{"x", 2}, {"time", 1}, {"easetype", kLinear}}),
          frames(30), stop_moves(), tweens_on_obj(1), frames(30), x_is(2), scale_is(2, 1, 1), tweening(false)}},
        {"pause_and_resume", "8",
         {move({{"x", 4}, {"time", 1}, {"easetype", kLinear}}), frames(15), x_is(1), pause(), frames(30), x_is(1),
          tweening(true), resume(), frames(44), tweening(true), frames(1), x_exactly(4), tweening(false)}},
        {"pause_freezes_the_delay", "8",
         {move({{"x", 4}, {"time", 1}, {"delay", 0.5}, {"easetype", kLinear}}), frames(15), pause(), frames(60),
          resume(), frames(15), x_is(0), frames(30), x_is(2)}},
        {"is_tweening_while_delayed_paused_running", "8",
         {tweening(false), move({{"x", 1}, {"time", 0.5}, {"delay", 0.5}}), tweening(true), frames(15),
          tweening(true), pause(), tweening(true), resume(), frames(44), tweening(true), frames(1), tweening(false),
          with("Other is still", [](Ctx& c) { EXPECT_FALSE(eng::tween::is_tweening(*c.other)); })}},

        // --- 9. ease curves by name
        {"ease_names_ignore_case", "9",
         {move({{"x", 1}, {"time", 1}, {"easetype", "EASEINOUTSINE"}}), frames(15), x_is(0.14644661f), no_errors()}},
        {"unknown_ease_warns_and_is_linear", "9",
         {move({{"x", 1}, {"time", 1}, {"easetype", "wobbly"}}), log_has("unknown ease \"wobbly\""), frames(30),
          x_is(0.5f)}},
        {"spring_next_button_request", "9",
         {move({{"x", 3.44}, {"y", -2.23}, {"speed", 6}, {"Delay", 2}, {"islocal", true}, {"easetype", "spring"}}),
          frames(120), local(0, 0, 0),
          with("20 frames into the spring", [](Ctx& c) {
              // The 120 frames before this step used up the delay of 2 s, so these are the first
              // 20 frames of movement.
              for (int i = 0; i < 20; ++i) c.f.frame();
              // Share of the duration that has passed: the distance is about 4.1, at speed 6 that
              // takes about 0.683 s, and 20 frames are 0.333 s, so f is about 0.49. The whole move
              // takes 41 frames, which the 30 that follow complete.
              double f = (20.0 / 60.0) / (std::hypot(3.44, 2.23) / 6);
              double s = spring_ref(f);
              // Both axes use the same factor. It is about 1.04 here, so x should be near 3.58,
              // beyond the target of 3.44; an ease cut off at 1 would fail.
              expect_vec(c.obj->local_position(), {float(3.44 * s), float(-2.23 * s), 0});
          }),
          frames(30), local(3.44f, -2.23f, 0), tweening(false)}},

        // --- the end of a cycle, objects that are inactive or gone
        {"end_values_are_exact", "end",
         {with("Obj at x 2.3", [](Ctx& c) { c.obj->set_local_position({2.3f, 0, 0}); }),
          // 2.3 + (0.7 - 2.3) * 1 is not 0.7 in floats.
          move({{"x", 0.7}, {"time", 0.5}, {"looptype", "pingPong"}}), frames(30), x_exactly(0.7f), frames(30),
          x_exactly(2.3f)}},
        {"inactive_object_does_not_advance", "other",
         {parent_active(false), move({{"x", 4}, {"time", 1}, {"delay", 0.5}, {"easetype", kLinear}}), frames(60),
          x_is(0), tweening(true), parent_active(true), frames(30), x_is(0), frames(30), x_is(2), parent_active(false),
          frames(30), x_is(2), parent_active(true), frames(30), x_exactly(4)}},
        {"tweens_die_with_their_object", "other",
         {move({{"x", 4}, {"time", 1}}), scale({{"x", 4}, {"time", 1}}),
          with("Other tweens too", [](Ctx& c) { eng::tween::move(*c.other, {{"x", 1}, {"time", 5}}); }),
          tweens_in_scene(3), with("destroy Parent", [](Ctx& c) { c.parent->destroy(); }), frames(2),
          tweens_in_scene(1)}},
    };
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RuleCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.id << " (rule " << c.rule << ")"; }

class TweenRules : public ::testing::TestWithParam<RuleCase> {};

// Builds a new engine and scene for each row, then runs the steps in order. Failed EXPECT checks
// let the case go on, while a failed ASSERT ends it.
TEST_P(TweenRules, Case) {
    const RuleCase& rc = GetParam();
    test::EngineFixture f;
    eng::Registry::instance().add<TweenProbe>("TweenProbe");
    // Calls left from the previous case in the same process would break checks such as calls({}).
    TweenProbe::calls.clear();
    // Obj and Other start as null because Obj needs Parent to exist first; both are set before any
    // step runs.
    Ctx c{f, &f.make("Parent"), nullptr, nullptr};
    c.obj = &f.make("Obj", c.parent);
    // Has no parent, so its tween survives when a case destroys Parent: the count goes from 3 to
    // 1.
    c.other = &f.make("Other");
    c.obj->add<TweenProbe>();
    c.other->add<TweenProbe>();
    for (size_t i = 0; i < rc.steps.size(); ++i) {
        // Declared inside the loop so that the trace names only the current step, counted from 1.
        SCOPED_TRACE("rule " + std::string(rc.rule) + ", step " + std::to_string(i + 1) + ": " + rc.steps[i].label);
        rc.steps[i].run(c);
        // An ASSERT inside a step returns from that step's lambda alone, so without this check the
        // later steps would run on a state already known to be wrong.
        if (HasFatalFailure()) return;
    }
}

// The last argument names each test after its id instead of its index, so a single rule can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Table, TweenRules, ::testing::ValuesIn(rule_cases()),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
