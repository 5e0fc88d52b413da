/*
 * Turns taps on the corner's controls into stored preferences and redraws the controls from what
 * was stored. Opening goes through the parental gate, whose callback shows the panel and covers
 * the game; closing hides the panel and lifts the cover. The level methods meet in one setter that
 * stores, applies and refreshes in that order, so no level is held here.
 */
#include "frame/title/grown_ups_corner.h"

#include <algorithm>

#include "frame/state/assist_mode.h"
#include "platform/ads/parental_gate.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_levels.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_renderer.h"

using namespace eng;

void GrownUpsCorner::describe(Describer<GrownUpsCorner>& d) {
    d.field("panel", &GrownUpsCorner::panel);
    d.field("sample", &GrownUpsCorner::sample);
    d.method("OpenCorner", &GrownUpsCorner::OpenCorner);
    d.method("CloseCorner", &GrownUpsCorner::CloseCorner);
    d.method("MusicOff", &GrownUpsCorner::MusicOff);
    d.method("MusicLevel", &GrownUpsCorner::MusicLevel);
    d.method("EffectsOff", &GrownUpsCorner::EffectsOff);
    d.method("EffectsLevel", &GrownUpsCorner::EffectsLevel);
    d.method("AssistSwitch", &GrownUpsCorner::AssistSwitch);
}

namespace {

// The control of one group: its silent speaker and its bars, by name.
struct Control {
    SoundGroup group;
    const char* off;
    const char* bar;  // + 1 .. kSteps
};
constexpr Control kControls[] = {
    {SoundGroup::Music, "MusicOff", "Music"},
    {SoundGroup::Effects, "EffectsOff", "Effects"},
};

void light(const std::string& name, bool on) {
    if (SceneObject* o = try_find(name))
        if (auto* r = o->try_get<SpriteRenderer>()) r->color.a = on ? 1 : GrownUpsCorner::kFaintAlpha;
}

}  // namespace

bool GrownUpsCorner::open() const {
    SceneObject* p = panel.get();
    return p && p->active_self();
}

void GrownUpsCorner::update() {
    // open() is tested first, so a closed corner never asks for the back key, which the exit
    // dialog asks for as well.
    if (open() && Engine::current().take_back(object())) CloseCorner();
}

// A grown-up answers the gate first; a child who taps the gear meets only
// the gate's words.
void GrownUpsCorner::OpenCorner() {
    if (open()) return;
    // The callback holds a handle, not this, because the corner may be gone when the gate is
    // answered.
    ObjectRef self = object_ref();
    ParentalGate::ask([self] {
        if (SceneObject* o = self.get())
            if (auto* corner = o->try_get<GrownUpsCorner>()) corner->show();
    });
}

void GrownUpsCorner::show() {
    SceneObject& shown = *panel;  // a scene without its panel fails this step
    refresh();
    shown.set_active(true);
    Engine::current().cover(object(), false);
}

void GrownUpsCorner::CloseCorner() {
    if (SceneObject* p = panel.get()) p->set_active(false);
    // Runs even when the panel is gone, so the game is not left covered.
    Engine::current().uncover(object());
}

void GrownUpsCorner::MusicOff() { set_level(SoundGroup::Music, 0); }
void GrownUpsCorner::MusicLevel(int step) { set_level(SoundGroup::Music, step); }
void GrownUpsCorner::EffectsOff() { set_level(SoundGroup::Effects, 0); }
void GrownUpsCorner::EffectsLevel(int step) { set_level(SoundGroup::Effects, step); }

void GrownUpsCorner::set_level(SoundGroup group, int step) {
    Engine& engine = Engine::current();
    // Step 0 is silence and a number beyond the bars is held to the last, so 7 stores the same
    // level as 4.
    step = std::clamp(step, 0, kSteps);
    sound_levels::store(engine.prefs(), group, step * sound_levels::kFull / kSteps);
    // At once, not at the next frame, so the sample below is heard at it.
    sound_levels::apply(engine.prefs(), engine.audio());
    refresh();
    if (group == SoundGroup::Effects && step > 0)
        if (auto* source = object().try_get<AudioSource>()) source->play_one_shot(sample);
}

void GrownUpsCorner::AssistSwitch() {
    assist_mode::set(!assist_mode::on());
    refresh();
}

void GrownUpsCorner::refresh() {
    const Prefs& prefs = Engine::current().prefs();
    for (const Control& c : kControls) {
        int level = sound_levels::stored(prefs, c.group);
        light(c.off, level == 0);
        // A bar lights from half a step below its own level, so a stored value between steps shows
        // the nearest one. With a full level of 100, 60 lights two bars (240 is under the 250 the
        // third needs) and 63 lights three (252).
        for (int step = 1; step <= kSteps; ++step)
            light(c.bar + std::to_string(step), level * kSteps >= step * sound_levels::kFull - sound_levels::kFull / 2);
    }
    const bool assist = assist_mode::on();
    if (SceneObject* on = try_find("AssistOn")) on->set_active(assist);
    if (SceneObject* off = try_find("AssistOff")) off->set_active(!assist);
}
