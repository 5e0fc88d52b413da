/*
 * Blows copies of a template sweet out of a pipe at a steady pace and keeps a list of those still
 * loose. Each frame first ages and prunes that list, then, while the shared sweet count is below
 * its target, spends the frame's time on new sweets. A sweet that has lost its rigid body counts
 * as taken by the colour machine, and the list lets go of it.
 */
#include "levels/factory/chocolate/sweet_blower.h"

#include <algorithm>

#include "levels/factory/chocolate/factory2_obj.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/tween/tween.h"

using namespace eng;

namespace {
constexpr float kShrinkSeconds = 0.3f;

bool caught(const SceneObject& s) { return !s.try_get<Rigidbody2D>(); }

void leave_physics(SceneObject& s) {
    if (auto* body = s.try_get<Rigidbody2D>()) s.destroy_component(*body);
    for (Collider* c : s.components_of<Collider>()) s.destroy_component(*c);
}
}  // namespace

void SweetBlower::describe(Describer<SweetBlower>& d) {
    d.field("Sweet", &SweetBlower::Sweet);
    d.field("interval", &SweetBlower::interval);
    d.field("spread", &SweetBlower::spread);
    d.field("push", &SweetBlower::push);
    d.field("lifetime", &SweetBlower::lifetime);
    d.field("most", &SweetBlower::most);
}

void SweetBlower::on_enable() { due_ = 0; }

// The blower is switched off (its pipe closes): its sweets still about go.
void SweetBlower::on_disable() {
    for (Loose& l : loose_)
        if (SceneObject* s = l.sweet.get(); s && !caught(*s)) s->destroy();
    loose_.clear();
}

void SweetBlower::update() {
    float dt = time::delta();
    sweep(dt);
    if (Factory2Obj::SuckerCount >= Factory2Obj::kSweetsToCollect) return;  // the machine is full
    due_ -= dt;
    // Catches up after a long frame: with interval 0.2 and due_ at 0, a 0.5 s frame blows at -0.5,
    // -0.3 and -0.1 and ends at 0.1. The 0.02 floor keeps a zero interval from looping forever. At
    // the limit the time is still spent, so no backlog builds up.
    while (due_ <= 0) {
        due_ += std::max(interval, 0.02f);
        if (int(loose_.size()) < most) blow();
    }
}

void SweetBlower::blow() {
    SceneObject& s = object().scene().copy(*Sweet);
    Vec3 mouth = object().position();
    s.set_position({mouth.x + random::range(-spread, spread), mouth.y, mouth.z});
    s.set_local_euler({0, 0, random::range(0.0f, 360.0f)});
    s.set_active(true);
    if (auto* body = s.try_get<Rigidbody2D>()) {
        body->velocity = {random::range(-0.4f, 0.4f), -push};
        body->set_angular_velocity(random::range(-240.0f, 240.0f));
    }
    loose_.push_back({ObjectRef(s)});
}

void SweetBlower::sweep(float dt) {
    std::erase_if(loose_, [&](Loose& l) {
        SceneObject* s = l.sweet.get();
        if (!s || s->destroy_pending()) return true;
        // Needs the leaving test, because leave_physics takes the body from a shrinking sweet too
        // and it would then pass for caught.
        if (!l.leaving && caught(*s)) return true;  // the colour machine has it
        l.age += dt;
        if (!l.leaving && l.age >= lifetime) {
            l.leaving = true;
            leave_physics(*s);
            tween::scale(*s, {{"x", 0}, {"y", 0}, {"time", kShrinkSeconds}, {"easetype", "easeInBack"}});
        }
        // Age keeps counting during the shrink, so a lifetime of 4 destroys the sweet at 4.3 s.
        if (l.leaving && l.age >= lifetime + kShrinkSeconds) {
            s->destroy();
            return true;
        }
        return false;
    });
}
