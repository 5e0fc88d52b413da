#include "levels/factory/chocolate/sweet_gauge.h"

#include <algorithm>

#include "levels/factory/chocolate/factory2_obj.h"
#include "platform/core/scene_object.h"
#include "platform/render/clipped_sprite.h"

void SweetGauge::update() {
    float full = float(Factory2Obj::SuckerCount) / float(Factory2Obj::kSweetsToCollect);
    // The clip is (x, y, w, h): its fourth value is the height that shows.
    object().get<eng::ClippedSprite>().clip.w = std::clamp(full, 0.0f, 1.0f);
}
