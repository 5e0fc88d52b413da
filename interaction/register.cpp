/*
 * Hands the shared interaction component types to the engine's registry, each under a string equal
 * to its class name.
 */
#include "interaction/register.h"

#include "interaction/drag/drag.h"
#include "interaction/effects/finger_detect.h"
#include "interaction/effects/highlights.h"
#include "interaction/effects/motions.h"
#include "interaction/effects/ready_effect.h"
#include "interaction/effects/rotate_axix.h"
#include "interaction/effects/sequence_cue.h"
#include "interaction/effects/touch_wiggle.h"
#include "interaction/guide/guide_hand.h"
#include "platform/core/registry.h"

// The string is written out apart from the type, so renaming a class does not change the name it
// is registered under.
void register_interaction_types() {
    // Held by reference, so the types go into the one shared registry and not into a copy.
    auto& r = eng::Registry::instance();
    r.add<Drag>("Drag");
    r.add<selectEffect>("selectEffect");
    r.add<ScaleBtnEffect>("ScaleBtnEffect");
    r.add<ButtonEffect>("ButtonEffect");
    r.add<ReadyEffect>("ReadyEffect");
    r.add<HandRight>("HandRight");
    r.add<LoopRotate>("LoopRotate");
    r.add<Rotation>("Rotation");
    r.add<TyreRotate>("TyreRotate");
    r.add<TyreRotateDelivery>("TyreRotateDelivery");
    r.add<RotateAxix>("RotateAxix");
    r.add<fingerDetect>("fingerDetect");
    r.add<SequenceCue>("SequenceCue");
    r.add<TouchWiggle>("TouchWiggle");
    r.add<GuideHand>("GuideHand");
    r.add<GuideMark>("GuideMark");
}
