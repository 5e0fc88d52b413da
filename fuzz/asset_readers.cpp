// The asset readers on any bytes, as a picture or a sound file would bring
// them: a picture's size, its header rewritten for a size or a band, its
// outline points and the bands' shape culling; a sound's length from its
// WAV chunks or its Ogg pages. Each reads within the input and in bounded
// work (no recursion, no walk that can stand still), and says only what can
// be.
#include <cmath>
#include <string>

#include "fuzz/fuzz_target.h"
#include "platform/assets/asset_library.h"
#include "platform/assets/svg_header.h"
#include "platform/backend/sdl/detail/raster_size.h"
#include "platform/backend/sdl/detail/svg_cull.h"

using fuzz::broken;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of the input's own size, so any read past it is caught.
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    if (auto px = eng::svg_pixel_size(bytes))
        if (!(px->x > 0 && px->x <= eng::kMaxSvgSide && px->y > 0 && px->y <= eng::kMaxSvgSide))
            broken("a picture size out of range");

    // A header rewritten for a size reads as that size.
    const std::string sized = eng::svg_with_size(bytes, 37, 20);
    if (!sized.empty() && eng::svg_pixel_size(sized) != eng::Vec2(37, 20))
        broken("a picture sized 37 x 20 does not read as that size");
    const std::string band = eng::svg_band(bytes, 37, 20, 5, 7);
    if (!band.empty() && eng::svg_pixel_size(band) != eng::Vec2(37, 7))
        broken("a band 37 x 7 does not read as that size");
    (void)eng::without_shapes_outside(bytes, 0, 10, 1);
    (void)eng::svg_point_count(bytes);

    // A sound lasts at most a second a byte (its byte rate is at least 1).
    const double seconds = eng::wav_seconds(bytes);
    if (seconds != -1 && !(seconds >= 0 && seconds <= double(size)))
        broken("a sound length that its bytes cannot hold");
    // An Ogg page's byte holds at most a packet's samples (its rate is at least 1).
    const double ogg = eng::ogg_seconds(bytes);
    if (ogg != -1 && !(ogg >= 0 && ogg <= double(eng::kMaxVorbisSamplesPerByte) * double(size)))
        broken("an Ogg length that its bytes cannot hold");
    if (eng::sound_seconds(bytes) != (bytes.compare(0, 4, "OggS") == 0 ? ogg : seconds))
        broken("a sound read by the wrong reader");
    (void)eng::png_pixel_size(bytes);
    return 0;
}
