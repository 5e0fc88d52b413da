#include "platform/backend/headless/headless.h"

#include <cmath>

namespace eng {

void HeadlessRunner::advance(double seconds) {
    // Round to whole frames; the tiny slack keeps 0.5 s at 60 fps 30 frames.
    long frames = long(std::ceil(seconds / step_ - 1e-6));
    for (long i = 0; i < frames; ++i) frame();
}

}  // namespace eng
