#pragma once
// Sprites under sprite masks, drawn on the CPU: the renderers SDL offers
// everywhere (the software one included) have no blend mode that multiplies
// by another picture's alpha, so the masked sprite is composed pixel by
// pixel into a streaming texture. Only masked sprites come here, and a
// result whose inputs did not change since the last frame is reused.
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace eng {

class TextureCache;
struct QuadFrame;  // a quad's own coordinates (mask_painter.cpp)

// A quad already placed on the target, in target pixels (y down).
struct ScreenQuad {
    std::array<Vec2, 4> corners{};  // see Corner
};

struct ScreenMask {
    SDL_Surface* pixels = nullptr;  // null: the whole quad covers
    ScreenQuad quad;
    float alpha_cutoff = 0.2f;
};

class MaskPainter {
public:
    explicit MaskPainter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~MaskPainter();
    MaskPainter(const MaskPainter&) = delete;
    MaskPainter& operator=(const MaskPainter&) = delete;

    // `picture` null draws the quad in the item's colour; `clip` is the
    // target area drawing may touch (the letterboxed view).
    void draw(const DrawItem& item, const ScreenQuad& quad, SDL_Surface* picture, const std::vector<ScreenMask>& masks,
              const SDL_Rect& clip);
    void end_frame();
    int composed() const { return composed_; }

private:
    struct Result {
        uint64_t digest = 0;
        SDL_Texture* texture = nullptr;
        int tw = 0, th = 0;       // texture size
        int w = 0, h = 0;         // the part in use
        float x = 0, y = 0, dw = 0, dh = 0;  // where it goes on the target
        uint64_t last_used = 0;
    };
    void compose(Result& r, const DrawItem& item, const ScreenQuad& quad, SDL_Surface* picture,
                 const std::vector<ScreenMask>& masks);
    void mark_covered(const Result& r, const std::vector<ScreenMask>& masks, const std::vector<QuadFrame>& frames);

    SDL_Renderer* renderer_;
    std::map<std::pair<const void*, int>, Result> results_;  // by component and particle
    std::vector<uint32_t> buffer_;
    std::vector<uint8_t> covered_;  // per result pixel: under a mask
    uint64_t frame_ = 0;
    int composed_ = 0;
};

}  // namespace eng
