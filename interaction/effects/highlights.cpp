#include "interaction/effects/highlights.h"

#include "platform/core/scene_object.h"
#include "platform/tween/tween.h"

using namespace eng;

namespace {
// The step is absolute, so small objects pulse by the same amount as big ones.
void pulse(SceneObject& o, float step, float seconds, const char* ease) {
    Vec3 s = o.local_scale();
    tween::scale(o, {{"x", s.x + step}, {"y", s.y + step}, {"time", seconds}, {"easetype", ease},
                     {"loopType", "pingPong"}});
}
}  // namespace

void selectEffect::start() { pulse(object(), 0.1f, 0.7f, "easeInOutSine"); }

void ScaleBtnEffect::start() { pulse(object(), 0.08f, 0.4f, "easeOutElastic"); }

void ButtonEffect::start() { pulse(object(), 0.05f, 0.5f, "easeInOutSine"); }
