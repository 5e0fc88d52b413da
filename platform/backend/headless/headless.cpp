#include "platform/backend/headless/headless.h"

#include <cmath>

#include "platform/core/clamp_cast.h"

namespace eng {

long HeadlessRunner::frames_for(double seconds) const {
    // Round to whole frames; the tiny slack keeps 0.5 s at 60 fps 30 frames.
    return clamp_cast<long>(std::ceil(seconds / step_ - 1e-6), 0);
}

void HeadlessRunner::advance(double seconds) {
    for (long i = frames_for(seconds); i > 0; --i) frame();
}

}  // namespace eng
