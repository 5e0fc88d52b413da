#pragma once
// The drag every level's tool makes. The child picks a tool sprite up with
// the pointer; while held it follows the pointer, and as soon as it is
// close enough to its place it performs its level's arrival actions (as a
// rule it then leaves the scene). Let go anywhere else, it flies back home.
//
// The steps are written once, here. A level's tool derives from
// DraggableTool (draggable_tool.h: these steps, and assist mode's taps on
// top of them) and overrides only the hooks it differs in (the protected
// section below), so each level's tool reads as its list of differences.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "interaction/guide/guide_gesture.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"

class DragSteps : public eng::Component, public Guided {
public:
    using Event = std::vector<std::function<void()>>;

    // In this order, as the scenes and dumps know them.
    eng::Vec3 screenPoint{0, 0, 0};  // its z is the depth of the pointer world point; nothing writes it
    eng::Vec3 offset{0, 0, 0};       // tool minus pointer world point, taken at pick-up
    Event ActionDownEvent;           // raised at the end of pick-up
    Event ActionMoveEvent;           // raised at the end of every drag step
    Event ActionUpEvent;             // raised at the end of the release
    eng::Vec3 Pos{0, 0, 0};          // home: the local position at start
    int Sort = 0;                    // the sorting order at start
    float distance = 0;              // tool to marker, measured in the last drag step

    // Every variant describes the same fields and entry.
    template <class T>
    static void describe_tool(eng::Describer<T>& d) {
        d.field("screenPoint", &T::screenPoint);
        d.field("offset", &T::offset);
        d.field("Pos", &T::Pos);
        d.field("Sort", &T::Sort);
        d.field("distance", &T::distance);
        d.method("OnEnableFalse", &T::OnEnableFalse);
    }

    // The tool leaves the play: by default its own object is deactivated.
    virtual void OnEnableFalse();

    void start() override;            // remember home position and sorting order, show the ghost
    void on_pointer_down() override;  // pick up
    void on_pointer_drag() override;  // one drag step
    void on_pointer_up() override;    // release
    // (A press a cover cut off ends as a release: home, without a drag step.)

    // The marker's alpha while its tool waits: a faint ghost.
    static constexpr float kGhostAlpha = 0.35f;
    // A tool let go short flies home in this long, rather than jumping.
    static constexpr float kHomeSeconds = 0.25f;

    // From the tool to guide_target(), while the tool waits to be picked up.
    std::optional<GuideGesture> guide_gesture() const override;

    // The placeholder marker whose alpha shows the target, looked up by this
    // name every time it is needed; a variant may have none.
    virtual bool has_marker() const { return true; }
    virtual std::string marker_name() const;

protected:
    // ---- What a variant fills in. The defaults are the farming tool's.

    // False makes every pointer phase do nothing (the generic Drag only
    // serves its numbered items).
    virtual bool acts() const { return true; }
    // While the tool waits for the child (from its start, and again after a
    // release short of its place) its marker shows as a faint ghost of the
    // tool where it goes; other markers stay as the scene left them. False
    // keeps the marker as the scene drew it until the first pick-up and
    // transparent after a release.
    virtual bool shows_ghost() const { return has_marker(); }
    // Where the guide hand carries the tool: the marker, by default; none
    // when the scene lacks it.
    virtual std::optional<eng::Vec3> guide_target() const;
    // The sprite component the tool and its marker are drawn with.
    virtual int& order_of(eng::SceneObject& o) const;
    virtual void set_color(eng::SceneObject& o, eng::Color c) const;

    // Pick-up between taking the offset and the sound: own sorting order
    // held_order(), marker at half alpha, then pick_up_extras().
    virtual void lift();
    virtual int held_order() const { return 50; }
    virtual void pick_up_extras() {}
    virtual const char* pick_up_sound() const { return "TouchSound"; }

    // Drag step: where the tool goes for the dragged point p (pointer world
    // point plus offset); by default the world point (p.x, p.y, 0).
    virtual void follow(eng::Vec3 p);
    // By default writes `distance` to the marker and compares it (strictly)
    // with arrival_distance().
    virtual bool arrival_test();
    virtual float arrival_distance() const { return 1.0f; }
    // By default: particles, task cheer, "ParSound", opaque marker,
    // OnEnableFalse(), then hand_over().
    virtual void arrive();
    virtual void hand_over() {}

    // Release between the cursor and resuming the tweens: own sorting order
    // Sort, the flight home (go_home), the marker back to its ghost (or
    // transparent: resting_alpha()), then release_extras().
    virtual void put_back();
    virtual void release_extras() {}

    // ---- Helpers for variants.
    eng::Vec3 pointer_world_point() const;
    eng::SceneObject& marker() const;
    void tint_marker(float alpha) const { set_color(marker(), {1, 1, 1, alpha}); }
    // The marker's alpha while the tool is not held: its ghost, or none.
    float resting_alpha() const { return shows_ghost() ? kGhostAlpha : 0; }
    // A short move tween back to Pos, local; a pick-up on the way catches
    // the tool where it is.
    void go_home();
    static void raise(const Event& e);

    // ---- The steps, for what is built on them.
    // The release: the cursor, put_back(), the tweens, the event.
    void let_go();
    // The drag step for the dragged point p; true when the tool arrived.
    bool step_to(eng::Vec3 p);
};
