/*
 * Draws a quad that sprite masks show or hide, keeping one composed texture per item between
 * frames. draw() clips the quad's bounding box, digests its inputs and calls compose() when the
 * digest differs from the kept one or there is no texture; then it copies the result to the
 * target. compose() has mark_covered() fill covered_ first and reads it back for each pixel, so
 * both work on the same result grid. buffer_ and covered_ are scratch space refilled by each
 * composition. end_frame() advances the frame count by which unused results are dropped.
 */
#include "platform/backend/sdl/detail/mask_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/sdl/detail/digest.h"
#include "platform/core/clamp_cast.h"

namespace eng {

// Picture coordinates (a along the bottom edge, b along the left edge, both
// 0..1 on the quad) of a target point.
struct QuadFrame {
    // ex and ey are the bottom and left edges as vectors. The top-right corner is never read, so
    // the quad is taken to be a parallelogram.
    Vec2 origin, ex, ey;
    // Cross product of the edges: the quad's signed area in target pixels, negative when it is
    // mirrored one way.
    float det = 0;
    explicit QuadFrame(const ScreenQuad& q)
        : origin(q.corners[BottomLeft]), ex(q.corners[BottomRight] - origin), ey(q.corners[TopLeft] - origin) {
        det = ex.x * ey.y - ex.y * ey.x;
    }
    // at() divides by det, so a quad squashed to a line or a point must be turned away here first.
    bool usable() const { return std::fabs(det) > 1e-6f; }
    // Solves p = origin + a * ex + b * ey for a and b by Cramer's rule. With ex = (10, 0), ey =
    // (0, -20) and p 5 right of and 5 above the origin, det is -200 and the answer is (0.5, 0.25).
    Vec2 at(Vec2 p) const {
        Vec2 d = p - origin;
        return {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
    }
};

namespace {
constexpr float kMaxSide = 1024;  // composing resolution cap; the GPU scales up the rest
// Frames a result may go undrawn before a sweep in end_frame() drops it.
constexpr uint64_t kKeepFrames = 120;

// Nearest pixel, for surfaces of four bytes a pixel. The clamp matters at the far edge: u = 1 on a
// picture 64 wide gives 64, which becomes 63.
const uint8_t* texel(const SDL_Surface* s, float u, float v) {
    int x = clamp_cast<int>(u * float(s->w), 0, s->w - 1);
    int y = clamp_cast<int>(v * float(s->h), 0, s->h - 1);
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

}  // namespace

// The textures belong to the renderer, so the painter has to go before it does.
MaskPainter::~MaskPainter() {
    for (auto& [k, r] : results_)
        if (r.texture) SDL_DestroyTexture(r.texture);
}

// Which pixels of the result lie under a mask, each mask visiting only the
// pixels of its own bounding box: a frost sheet under two hundred small
// stamps costs the stamps' area, not the sheet's area times the stamps.
void MaskPainter::mark_covered(const Result& r, const std::vector<ScreenMask>& masks,
                               const std::vector<QuadFrame>& frames) {
    covered_.assign(size_t(r.w) * r.h, 0);
    const float sx = r.w / r.dw, sy = r.h / r.dh;  // result pixels per target pixel
    for (size_t i = 0; i < masks.size(); ++i) {
        if (!frames[i].usable()) continue;
        // The box is rounded outwards, so it may take in a pixel too many on a side; the test
        // against the mask's own quad below settles each one.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (Vec2 c : masks[i].quad.corners) {
            x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
            x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
        }
        // Result pixel k has its centre at r.x + (k + 0.5) / sx.
        int kx0 = std::max(0, int(std::floor((x0 - r.x) * sx - 0.5f)));
        int kx1 = std::min(r.w - 1, int(std::ceil((x1 - r.x) * sx - 0.5f)));
        int ky0 = std::max(0, int(std::floor((y0 - r.y) * sy - 0.5f)));
        int ky1 = std::min(r.h - 1, int(std::ceil((y1 - r.y) * sy - 0.5f)));
        for (int y = ky0; y <= ky1; ++y)
            for (int x = kx0; x <= kx1; ++x) {
                uint8_t& cell = covered_[size_t(y) * r.w + x];
                // Masks add up: one that covers the pixel is enough, so later ones skip it.
                if (cell) continue;
                // With a cutoff of 0.2 a mask pixel counts from alpha 51 upwards.
                Vec2 m = frames[i].at({r.x + (x + 0.5f) / sx, r.y + (y + 0.5f) / sy});
                if (m.x < 0 || m.x > 1 || m.y < 0 || m.y > 1) continue;
                // Mask pictures are whole: bottom-left corner is texture (0, 1).
                cell = !masks[i].pixels || texel(masks[i].pixels, m.x, 1 - m.y)[3] >= masks[i].alpha_cutoff * 255.0f;
            }
    }
}

void MaskPainter::compose(Result& r, const DrawItem& item, const ScreenQuad& quad, SDL_Surface* picture,
                          const std::vector<ScreenMask>& masks) {
    QuadFrame frame(quad);
    std::vector<QuadFrame> mask_frames;
    for (auto& m : masks) mask_frames.emplace_back(m.quad);
    // One factor for both sides keeps the proportions: 2048 by 600 gives k = 2 and a result of
    // 1024 by 300.
    float k = std::max(1.0f, std::max(r.dw, r.dh) / kMaxSide);
    r.w = clamp_cast<int>(std::ceil(r.dw / k), 1, int(kMaxSide));
    r.h = clamp_cast<int>(std::ceil(r.dh / k), 1, int(kMaxSide));
    // Zero is fully transparent, so pixels skipped in the loop below leave the target as it was.
    buffer_.assign(size_t(r.w) * r.h, 0);
    mark_covered(r, masks, mask_frames);
    const Vec2 uv0 = item.uv[BottomLeft], du = item.uv[BottomRight] - uv0, dv = item.uv[TopLeft] - uv0;
    const uint8_t tint[4] = {unit_to_byte(item.color.r), unit_to_byte(item.color.g), unit_to_byte(item.color.b),
                              unit_to_byte(item.color.a)};
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            // Centre of the result pixel on the target, the same point mark_covered() tested for
            // this cell.
            Vec2 p(r.x + (x + 0.5f) * r.dw / r.w, r.y + (y + 0.5f) * r.dh / r.h);
            Vec2 ab = frame.at(p);
            if (ab.x < 0 || ab.x > 1 || ab.y < 0 || ab.y > 1) continue;
            if (!mask_shows(item.mask, covered_[size_t(y) * r.w + x] != 0)) continue;
            uint8_t px[4] = {255, 255, 255, 255};
            if (picture) {
                Vec2 uv = uv0 + ab.x * du + ab.y * dv;
                std::memcpy(px, texel(picture, uv.x, uv.y), 4);
            }
            for (int c = 0; c < 4; ++c) px[c] = uint8_t(px[c] * tint[c] / 255);
            std::memcpy(&buffer_[size_t(y) * r.w + x], px, 4);
        }
    // The texture only grows. A quad that changes size from frame to frame then reuses it and
    // fills just its top-left w by h part.
    if (!r.texture || r.tw < r.w || r.th < r.h) {
        if (r.texture) SDL_DestroyTexture(r.texture);
        r.tw = std::max(r.w, r.tw);
        r.th = std::max(r.h, r.th);
        r.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, r.tw, r.th);
        // With no texture left, draw() skips the item this time and composes again on its next
        // call.
        if (!r.texture) return;
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_Rect area{0, 0, r.w, r.h};
    SDL_UpdateTexture(r.texture, &area, buffer_.data(), r.w * 4);
    ++composed_;
}

void MaskPainter::draw(const DrawItem& item, const ScreenQuad& quad, SDL_Surface* picture,
                       const std::vector<ScreenMask>& masks, const SDL_Rect& clip) {
    if (!QuadFrame(quad).usable()) return;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : quad.corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    // Whole pixels, rounded outwards before clipping, so that edge pixels the quad partly covers
    // are kept.
    x0 = std::max(std::floor(x0), float(clip.x));
    y0 = std::max(std::floor(y0), float(clip.y));
    x1 = std::min(std::ceil(x1), float(clip.x + clip.w));
    y1 = std::min(std::ceil(y1), float(clip.y + clip.h));
    if (x1 <= x0 || y1 <= y0) return;

    Digest d;
    d.add(quad.corners), d.add(item.uv), d.add(item.color), d.add(item.mask), d.add(picture);
    if (picture) d.add(picture->w), d.add(picture->h);
    // The clipped box stands in for `clip`: a moved view that leaves the box alone does not force
    // a new composition.
    d.add(x0), d.add(y0), d.add(x1), d.add(y1);
    for (auto& m : masks) d.add(m.pixels), d.add(m.quad.corners), d.add(m.alpha_cutoff);

    // An item without a source is known by its own address. If another item turns up there, its
    // digest differs and the result is composed anew.
    const void* who = item.source ? static_cast<const void*>(item.source) : static_cast<const void*>(&item);
    Result& r = results_[{who, item.sub_index}];
    r.last_used = frame_;
    if (r.digest != d.value || !r.texture) {
        r.digest = d.value;
        r.x = x0, r.y = y0, r.dw = x1 - x0, r.dh = y1 - y0;
        compose(r, item, quad, picture, masks);
    }
    if (!r.texture) return;
    // Only the part in use: the rest of a grown texture may hold older pixels.
    SDL_Rect src{0, 0, r.w, r.h};
    SDL_FRect dst{r.x, r.y, r.dw, r.dh};
    SDL_RenderCopyF(renderer_, r.texture, &src, &dst);
}

void MaskPainter::end_frame() {
    ++frame_;
    // Sweeps every 60th frame. A result last drawn in frame 10 survives the sweep at 120 (110
    // frames unused) and goes at 180.
    if (frame_ % 60 != 0) return;
    for (auto it = results_.begin(); it != results_.end();) {
        if (frame_ - it->second.last_used > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = results_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
