// The monkey's events, how often each comes, and where they aim: mostly at
// what can be touched, sometimes anywhere.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/core/scene.h"
#include "platform/driver/detail/monkey_play.h"
#include "platform/driver/driver.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"

namespace eng::monkey_detail {

namespace {

// The numbers add up to 100, so each one reads as a percentage. Keep the sum in mind when adding
// an event.
constexpr EventKind kEventTable[] = {
    {"tap", 18, &Monkey::tap_thing},
    {"guided gesture", 18, &Monkey::guided},
    {"drag", 10, &Monkey::drag_thing},
    {"flick", 6, &Monkey::flick_thing},
    {"two-finger tap", 4, &Monkey::two_finger_tap},
    {"long press", 4, &Monkey::long_press},
    {"tap anywhere", 6, &Monkey::tap_anywhere},
    {"rapid taps", 5, &Monkey::rapid_taps},
    {"fingers", 9, &Monkey::fingers},
    {"mouse and finger", 4, &Monkey::mouse_and_finger},
    {"idle", 8, &Monkey::idle},
    {"back", 3, &Monkey::back},
    {"background", 3, &Monkey::background},
    {"scene switch", 2, &Monkey::switch_scene},
};

}  // namespace

const std::span<const EventKind> kEvents{kEventTable};

// --- aiming

std::vector<Target> Monkey::targets() const {
    // Collects what a finger could hit now, as a centre and two full edge vectors in world units.
    // Without a current scene or a main camera the list is empty.
    std::vector<Target> out;
    Scene* s = d_.engine().scenes().current();
    Camera* cam = s ? s->main_camera() : nullptr;
    if (!cam) return out;
    Vec3 eye = cam->object().position();
    // Half the view plus 5%, so a view 10 wide accepts centres up to 5.25 from the eye. Only the
    // centre is tested, not the whole box.
    float half_w = cam->view_width() / 2 * 1.05f, half_h = cam->view_height() / 2 * 1.05f;
    auto on_screen = [&](Vec3 p) { return std::fabs(p.x - eye.x) <= half_w && std::fabs(p.y - eye.y) <= half_h; };
    for (SceneObject* o : s->all_objects()) {
        if (!o->active_in_hierarchy()) continue;
        if (auto* box = o->try_get<BoxCollider>(); box && box->enabled()) {
            // The centre has w = 1 and takes the object's position; the edges have w = 0 and take
            // only its rotation and scale. A turned box thus keeps its slant.
            const Mat4& m = o->world_matrix();
            Target t{Vec3(m * Vec4(box->center, 1)), Vec3(m * Vec4(box->size.x, 0, 0, 0)),
                     Vec3(m * Vec4(0, box->size.y, 0, 0))};
            if (on_screen(t.centre)) out.push_back(t);
        } else if (auto* b = o->try_get<UiButton>(); b && b->enabled()) {
            // A button's rectangle is in screen units as x, y, width and height, so two opposite
            // corners go through the camera. Buttons are added without the on-screen test, and
            // only for objects with no enabled box.
            Vec3 low = cam->screen_to_world(Vec3(b->rect.x, b->rect.y, 0));
            Vec3 high = cam->screen_to_world(Vec3(b->rect.x + b->rect.z, b->rect.y + b->rect.w, 0));
            out.push_back({(low + high) / 2.0f, Vec3(high.x - low.x, 0, 0), Vec3(0, high.y - low.y, 0)});
        }
    }
    return out;
}

// The edges are full lengths, so 0.5 would reach the border. With 0.4 the point keeps to the
// middle 80%: at most 0.8 from the centre of a box 2 wide.
Vec2 Monkey::inside(const Target& t) {
    Vec3 p = t.centre + t.across * float(dice_.real(-0.4, 0.4)) + t.up * float(dice_.real(-0.4, 0.4));
    return {p.x, p.y};
}

Vec2 Monkey::anywhere() {
    Scene* s = d_.engine().scenes().current();
    Camera* cam = s ? s->main_camera() : nullptr;
    // With no camera there is no view to pick from, so the origin stands in.
    if (!cam) return {0, 0};
    // A little past the edges too: fingers slide off the screen.
    Vec3 eye = cam->object().position();
    float half_w = cam->view_width() / 2 * 1.1f, half_h = cam->view_height() / 2 * 1.1f;
    return {eye.x + float(dice_.real(-half_w, half_w)), eye.y + float(dice_.real(-half_h, half_h))};
}

Vec2 Monkey::somewhere() {
    std::vector<Target> all = targets();
    // One pick in five ignores the targets. The empty test comes first and also guards the index
    // below.
    if (all.empty() || dice_.chance(0.2)) return anywhere();
    return inside(all[dice_.below(all.size())]);
}

Vec2 Monkey::nudge(Vec2 p, double reach) {
    // The distance is drawn evenly, not the area, so points crowd towards p.
    double angle = dice_.real(0, kTau), r = dice_.real(0, reach);
    return p + Vec2(float(r * std::cos(angle)), float(r * std::sin(angle)));
}

void Monkey::round_about(Vec2 centre, float radius, bool scribble) {
    // A scribble goes round as a figure of eight, as a rubbing hand does.
    auto on_path = [&](float a) {
        // The doubled angle makes the figure cross itself in the middle, and halving the sine
        // leaves it half as high as it is wide.
        return centre + (scribble ? Vec2(std::cos(a), std::sin(2 * a) / 2) : Vec2(std::cos(a), std::sin(a))) * radius;
    };
    float from = float(dice_.real(0, kTau));
    // Between a quarter turn and two and a half turns, either way round.
    float turn = float(dice_.real(0.25, 2.5) * kTau) * (dice_.chance(0.5) ? 1 : -1);
    long steps = dice_.between(20, 150);
    press_at(on_path(from));
    // Counting from 1 to steps makes the last point land on the full turn; the press has already
    // taken the starting point.
    for (long i = 1; i <= steps; ++i) step_to(on_path(from + turn * float(i) / float(steps)));
    release();
}

std::vector<int> Monkey::finger_ids(int count) {
    std::vector<int> ids;
    // Draws again on a repeat, so the ids are distinct. They lie in 0 to 31, so a count above 32
    // would never finish; the callers here ask for five at most.
    while (int(ids.size()) < count) {
        // Phones number fingers from 0; now and then a high id.
        int id = dice_.chance(0.9) ? dice_.between(0, 9) : dice_.between(10, 31);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

void Monkey::in_one_frame(const std::function<void()>& events) {
    // The opening line goes out before any event runs, so the trace shows the commands inside the
    // block in their place.
    if (opt_.trace) *opt_.trace << format_command(command(Op::OneFrame)) << '\n';
    // The block ends in the trace even when a command in it stops the run.
    struct End {
        std::ostream* trace;
        ~End() {
            // std::endl flushes, so the closing line is written out even if the run stops right
            // after.
            if (trace) *trace << format_command(command(Op::EndOneFrame)) << std::endl;
        }
    };
    {
        // The inner scope ends before after_command(), so the block is closed in the trace by the
        // time that runs.
        End end{opt_.trace};
        d_.in_one_frame(events);
    }
    after_command(command(Op::EndOneFrame));
}

// Spreads the way evenly over all the moves, with several in each frame. The press shares the
// first frame and the release the last, so with one frame the whole gesture falls into it.
// `frames` must be at least 1.
void Monkey::flick(Vec2 from, Vec2 to, int frames) {
    const int per_frame = PlayDriver::kFlickMovesPerFrame, moves = frames * per_frame;
    for (int f = 0, m = 0; f < frames; ++f) {
        in_one_frame([&] {
            if (f == 0) press_at(from);
            for (int i = 0; i < per_frame; ++i) {
                ++m;
                // m counts on across frames and ends at `moves`, so the last step lands exactly on
                // `to`.
                step_to(from + (to - from) * (float(m) / float(moves)));
            }
            if (f == frames - 1) release();
        });
    }
}

void Monkey::taps_to_place(Vec2 from, Vec2 to) {
    tap_at(nudge(from, 0.1));
    // A small child taps again, waits, or wanders off and taps elsewhere.
    if (dice_.chance(0.2)) tap_at(nudge(from, 0.1));
    if (dice_.chance(0.3)) wait(dice_.real(0, 2));
    double pick = dice_.real(0, 1);
    // Three times in four the second tap goes to the goal, and 15% of the time somewhere else. In
    // the remaining 10% it never comes, which leaves the first tap unanswered.
    if (pick < 0.75)
        tap_at(nudge(to, 0.3));
    else if (pick < 0.9)
        tap_at(somewhere());
}

// --- the events

void Monkey::tap_thing() {
    Vec2 p = somewhere();
    // Seven in ten are plain taps; the rest hold the press for up to 0.4 seconds.
    if (dice_.chance(0.7)) {
        tap_at(p);
        return;
    }
    press_at(p);
    wait(dice_.real(0, 0.4));
    release();
}

// Plays a gesture that the run's options suggest for the current scene. With no such function, no
// scene or no suggestions it falls back to a plain tap.
void Monkey::guided() {
    Scene* s = d_.engine().scenes().current();
    std::vector<MonkeyAim> aims = (opt_.aims && s) ? opt_.aims(*s) : std::vector<MonkeyAim>{};
    if (aims.empty()) return tap_thing();
    const MonkeyAim& aim = aims[dice_.below(aims.size())];
    Vec2 from(aim.from.x, aim.from.y), to(aim.to.x, aim.to.y);
    // Where taps do it, mostly taps; a drag still works there too.
    if (aim.by_taps && dice_.chance(0.75)) {
        if (aim.kind == MonkeyAim::Kind::Drag) return taps_to_place(from, to);
        // One to three taps, each nudged from the same aim so they do not drift away.
        for (int n = dice_.between(1, 3); n > 0; --n) tap_at(nudge(from, 0.1));
        return;
    }
    switch (aim.kind) {
        case MonkeyAim::Kind::Tap: tap_at(nudge(from, 0.1)); break;
        case MonkeyAim::Kind::Drag: {
            if (dice_.chance(0.25)) {
                // A quarter of the drags are quick flicks of one to three frames, with a looser
                // landing than the start.
                flick(nudge(from, 0.1), nudge(to, 0.2), dice_.between(1, 3));
                break;
            }
            press_at(nudge(from, 0.1));
            // Mostly all the way, sometimes short of it or past it.
            float reach = dice_.chance(0.75) ? 1.0f : float(dice_.real(0.5, 1.3));
            // For a drag from 0 to 10, a reach of 0.5 ends near 5 and one of 1.3 near 13.
            Vec2 end = nudge(from + (to - from) * reach, 0.15);
            // Some drags bend through a point near the middle instead of going straight.
            if (dice_.chance(0.3)) move_to(nudge((from + end) / 2.0f, 0.5), dice_.real(0.1, 0.6));
            move_to(end, dice_.real(0.2, 1.2));
            if (dice_.chance(0.3)) wait(dice_.real(0, 0.5));
            release();
            break;
        }
        case MonkeyAim::Kind::Turn:
        case MonkeyAim::Kind::Rub:
            // Turn and rub share one path routine; only a rub scribbles. The radius varies from
            // 60% to 120% of the aim's.
            round_about(from, aim.radius * float(dice_.real(0.6, 1.2)), aim.kind == MonkeyAim::Kind::Rub);
            break;
    }
}

void Monkey::drag_thing() {
    // Taken once before the press, so a second leg still aims at where things stood when the drag
    // began.
    std::vector<Target> all = targets();
    Vec2 from = somewhere();
    press_at(from);
    int legs = dice_.chance(0.3) ? 2 : 1;
    for (int leg = 0; leg < legs; ++leg) {
        double pick = dice_.real(0, 1);
        // With targets the odds are 40% a target, 30% anywhere and 30% near the start. Without
        // any, the first share falls to anywhere, making it 70%.
        Vec2 to = (pick < 0.4 && !all.empty()) ? inside(all[dice_.below(all.size())])
                  : pick < 0.7                 ? anywhere()
                                               : nudge(from, 4);
        move_to(to, dice_.real(0.05, 1.5));
        // The next leg starts where this one ended, so a nudge is measured from there.
        from = to;
    }
    release();
}

void Monkey::flick_thing() {
    std::vector<Target> all = targets();
    Vec2 from = somewhere();
    double pick = dice_.real(0, 1);
    // Half the flicks aim at a target when there is one, 20% go anywhere and 30% stay within 3
    // units of the start.
    Vec2 to = (pick < 0.5 && !all.empty()) ? inside(all[dice_.below(all.size())])
              : pick < 0.7                 ? anywhere()
                                           : nudge(from, 3);
    // Mostly within a frame or two; now and then four.
    flick(from, to, dice_.chance(0.8) ? dice_.between(1, 2) : dice_.between(3, 4));
}

void Monkey::two_finger_tap() {
    std::vector<int> ids = finger_ids(2);
    Vec2 a = somewhere();
    // Mostly a close pair, as two fingers of one hand; otherwise the second finger picks its own
    // place.
    Vec2 b = dice_.chance(0.6) ? nudge(a, 0.8) : somewhere();
    // Both fingers go down within the same frame, so the game meets two new touches at once.
    in_one_frame([&] {
        finger(Op::FingerDown, ids[0], a);
        finger(Op::FingerDown, ids[1], b);
    });
    if (dice_.chance(0.6)) wait(dice_.real(0.02, 0.2));
    if (dice_.chance(0.2)) finger(Op::FingerMove, ids[dice_.below(2)], nudge(dice_.chance(0.5) ? a : b, 0.2));
    if (dice_.chance(0.7)) {
        in_one_frame([&] {
            finger(Op::FingerUp, ids[0], a, false);
            finger(Op::FingerUp, ids[1], b, false);
        });
    } else {
        // Lifts the fingers one after the other, in either order; 1 - first is the finger that
        // remains.
        size_t first = dice_.below(2);
        finger(Op::FingerUp, ids[first], a, false);
        if (dice_.chance(0.5)) wait(dice_.real(0, 0.2));
        finger(Op::FingerUp, ids[1 - first], b, false);
    }
}

void Monkey::long_press() {
    Vec2 p = somewhere();
    press_at(p);
    wait(dice_.real(0.3, 2.5));
    // Some presses shift a little before the release, so a held touch is not always perfectly
    // still.
    if (dice_.chance(0.4)) step_to(nudge(p, 0.1));
    release();
}

void Monkey::tap_anywhere() { tap_at(anywhere()); }

void Monkey::rapid_taps() {
    Vec2 p = somewhere();
    for (int n = dice_.between(2, 5); n > 0; --n) {
        // Every tap is nudged from the same p, so the series stays within 0.05 of it however long
        // it gets.
        press_at(nudge(p, 0.05));
        release();
        if (dice_.chance(0.5)) wait(dice_.real(0, 0.05));
    }
}

void Monkey::fingers() {
    // ids and at run in parallel: at[i] is the last place sent for finger ids[i].
    std::vector<int> ids = finger_ids(dice_.between(2, 5));
    std::vector<Vec2> at;
    for (int id : ids) {
        at.push_back(somewhere());
        finger(Op::FingerDown, id, at.back());
    }
    for (int round = dice_.between(0, 25); round > 0; --round) {
        size_t i = dice_.below(ids.size());
        // Most moves are short slides; one in five jumps to a new place.
        at[i] = dice_.chance(0.8) ? nudge(at[i], 0.4) : somewhere();
        finger(Op::FingerMove, ids[i], at[i]);
    }
    // They leave in any order, some where they are, some sliding off.
    while (!ids.empty()) {
        size_t i = dice_.below(ids.size());
        bool moved = dice_.chance(0.3);
        // The flag goes with the position: true with a nudged place, false with the one last sent.
        finger(Op::FingerUp, ids[i], moved ? nudge(at[i], 0.3) : at[i], moved);
        // Both lists drop the same index, or the fingers left would lift at each other's places.
        ids.erase(ids.begin() + long(i));
        at.erase(at.begin() + long(i));
    }
}

void Monkey::mouse_and_finger() {
    Vec2 mouse = somewhere(), touch = somewhere();
    int id = finger_ids(1).front();
    // Either pointer may come first, and both are held from here until the releases at the end.
    bool mouse_first = dice_.chance(0.5);
    if (mouse_first) press_at(mouse);
    finger(Op::FingerDown, id, touch);
    if (!mouse_first) press_at(mouse);
    for (int round = dice_.between(0, 15); round > 0; --round) {
        if (dice_.chance(0.5)) {
            mouse = nudge(mouse, 0.3);
            step_to(mouse);
        } else {
            touch = nudge(touch, 0.3);
            finger(Op::FingerMove, id, touch);
        }
    }
    // The order of release is drawn apart from the order of pressing, so the first one down may
    // leave first or last.
    if (dice_.chance(0.5)) {
        release();
        finger(Op::FingerUp, id, touch, false);
    } else {
        finger(Op::FingerUp, id, touch, false);
        release();
    }
}

void Monkey::idle() { wait(dice_.real(0.5, 8)); }

void Monkey::back() {
    act(command(Op::Back));
    // Three times in ten a second back follows within half a second, while the first may still be
    // taking effect.
    if (dice_.chance(0.3)) {
        wait(dice_.real(0, 0.5));
        act(command(Op::Back));
    }
}

void Monkey::background() {
    // Three times in ten a press is held across the whole absence, and its release comes only
    // after the return to the foreground.
    bool holding = dice_.chance(0.3);
    if (holding) press_at(somewhere());
    act(command(Op::Background));
    wait(dice_.real(0.1, 3));
    act(command(Op::Foreground));
    if (holding) release();
}

// playable_ must not be empty: below(0) gives 0, which would index past its end.
void Monkey::switch_scene() { load(playable_[dice_.below(playable_.size())]); }

}  // namespace eng::monkey_detail
