#pragma once
// The guide hand, on the object "GuideHand" that every level scene includes
// (scenes/common/guide_hand.json). When the child has had something to do
// and has not touched the screen for `idle_seconds`, a friendly hand shows
// the gesture that thing needs: from a tool to its place for a drag, a
// press on a tap target, a circle for a turn, a scribble for rubbing. It
// repeats every `repeat_seconds`, hides at the first touch and waits its
// idle time again once the touch ends. It needs no level code; it asks what
// the frame already knows, in this order:
//
// 1. the entry of the level's task chain whose turn it is, when one of its
//    components is Guided and answers (a draggable tool does);
// 2. the thing it showed last time, while that still waits, so the hand
//    does not hop between targets;
// 3. any other Guided component that answers (a wheel, a surface to rub),
//    then enabled tap buttons with a highlight (selectEffect,
//    ScaleBtnEffect, ButtonEffect) on active objects, in scene order;
// 4. the Next button once it has slid in and stands still.
//
// Nothing shows while a start bar fills, nor while nothing waits for the
// child (a routine is animating); the idle time counts only while
// something waits, and starts again after the game stood still (a cover
// over it, the app away).
//
// Which things could wait (live Guided components, task chains, armed tap
// buttons, start bars, the Next button) is listed again only when the
// scene's live version moves (an object made, switched on or off, moved or
// destroyed; a component attached, enabled, disabled or destroyed). Each
// frame the hand only asks those few whether they wait now, so a busy
// scene of thousands of objects costs it nothing more.
#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "interaction/guide/guide_gesture.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

struct StartBar;
class TaskChain;
class TapButton;
namespace eng {
class BoxCollider;
}

class GuideHand : public eng::Component {
public:
    eng::ObjectRef pointer;  // moved to the fingertip; shown while the hand shows
    eng::ObjectRef hand;     // the hand's picture (a child of pointer)
    eng::ObjectRef touch;    // the ring under the fingertip while it presses
    eng::ObjectRef trail;    // its children: dots along the way the pressed finger went
    float idle_seconds = 5;
    float repeat_seconds = 3.5f;

    static void describe(eng::Describer<GuideHand>& d);
    void start() override;
    void update() override;

    struct Pick {
        eng::ObjectRef target;
        GuideGesture gesture;
    };
    // What the hand would show now, if anything.
    std::optional<Pick> choose() const;

private:
    // What could wait for the child, in scene order. The pointers hold only
    // while the scene's live version stands: nothing is freed without
    // moving it, and the list is made again before it is read.
    struct Watched {
        const eng::Scene* scene = nullptr;
        uint64_t version = 0;
        struct Candidate {
            eng::SceneObject* object;
            size_t first, last;  // its live Guided components, in `guided`
            bool tap;            // an enabled tap button with a live highlight
            const eng::BoxCollider* box;  // where a finger aims on it
        };
        std::vector<Candidate> candidates;  // active objects that may wait
        std::vector<const Guided*> guided;
        std::vector<const TaskChain*> chains;
        std::vector<const StartBar*> bars;
        eng::SceneObject* next = nullptr;  // the Next button
        const TapButton* next_tap = nullptr;
    };
    const Watched& watched() const;
    void list_watched() const;
    // What a component is to the hand (Guided, a task chain, a tap button,
    // ...), worked out once for each type it meets: a cast costs more than
    // all the rest of a listing.
    uint8_t role_of(const eng::Component& c) const;
    mutable std::unordered_map<const std::type_info*, uint8_t> roles_;
    std::optional<GuideGesture> answer(const Watched::Candidate& c) const;

    void hide();
    void show(const Pick& p, float t);
    void lay_trail(const Pick& p, float t);
    bool waiting_for_a_bar() const;

    mutable Watched watched_;

    float idle_ = 0;     // seconds untouched while something waits
    bool showing_ = false;
    float phase_ = 0;    // seconds into the current cycle
    double last_real_ = -1;  // the real clock at the last update
    Pick current_;
};

// The gesture a scene object needs, told by the scene, for a thing whose own
// component does not say (or has none): "tap", "drag" (to `to`), "turn" or
// "rub" about its position.
class GuideMark : public eng::Component, public Guided {
public:
    std::string gesture = "tap";
    eng::ObjectRef to;
    float radius = 0.5f;

    static void describe(eng::Describer<GuideMark>& d);
    std::optional<GuideGesture> guide_gesture() const override;
};
