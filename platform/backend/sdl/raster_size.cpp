#include "platform/backend/sdl/raster_size.h"

#include <cmath>

namespace eng {

int raster_bucket(float px) {
    if (!(px > 1)) return 1;  // also catches NaN
    if (px >= kMaxRasterSize) return kMaxRasterSize;
    int need = int(std::ceil(px - 1e-3f));
    if (need <= 16) return need;  // tiny pictures: exact, they are cheap
    int octave = 1;
    while (octave * 2 <= need) octave *= 2;
    int step = octave / 8;
    return (need + step - 1) / step * step;
}

}  // namespace eng
