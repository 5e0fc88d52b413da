#pragma once
// One step of a level's sequence, written in its scene. A cue acts once, at
// its moment: when the object `after` leaves the play (a tool that arrived,
// an overlay that hid, a cue that has acted); or, with `onGo`, when its own
// `Go` message comes (a tap button aimed at the cue's object); or else when
// it starts. It then waits `delay` seconds, hides and shows objects (an
// object shown for the first time plays its sounds and particles), disarms
// and arms a tap target, sends `message` to `targetObject` the way a tap
// button would, and at last leaves the play itself, so that the next cue
// can follow it.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class SequenceCue : public eng::Component {
public:
    eng::ObjectRef after;
    bool onGo = false;
    float delay = 0;
    std::vector<eng::ObjectRef> hide;
    std::vector<eng::ObjectRef> show;
    eng::ObjectRef disarm;  // a tap target that is done
    eng::ObjectRef arm;     // the tap target that is due now
    eng::ObjectRef targetObject;
    std::string message;    // sent by name, without an argument

    static void describe(eng::Describer<SequenceCue>& d);

    // Starts the cue now, unless it has already started.
    void Go();
    void start() override;
    // Watches `after`: it must have been in the play before it can leave it,
    // so a tool still waiting for its turn does not count.
    void update() override;

private:
    eng::Routine act();
    bool seen_ = false;
    bool going_ = false;
};
