// A picture copied into a software renderer's target the two ways: by SDL
// (RenderCopy, then a flush) and blended straight into the target's pixels
// (blend_copy). The cases are the heating level's: its chocolate splash
// fading out at its own size (860 x 560 px), and the wheel's panel popping
// in (500 x 460 px, drawn smaller or larger than its picture, smoothly).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/backend/sdl/detail/target_blend.h"

namespace {

struct Case {
    int pic_w, pic_h;
    float dst_w, dst_h;
    Uint8 alpha;
};
const Case kCases[] = {{860, 560, 860, 560, 191}, {500, 460, 430.4f, 396.2f, 255}, {500, 460, 548.7f, 504.8f, 255}};

// A blob of opaque chocolate with soft edges in a clear square, as a splash is.
void paint(std::vector<Uint32>& px, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
            const float d = dx * dx + dy * dy;
            const Uint32 a = d < 0.6f ? 255 : d < 1 ? Uint32((1 - d) / 0.4f * 255) : 0;
            px[size_t(y * w + x)] = (a << 24) | 0x5a3018u;
        }
}

void BM_Copy(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    const bool ours = state.range(1) != 0;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, c.pic_w, c.pic_h);
    std::vector<Uint32> px(size_t(c.pic_w * c.pic_h));
    paint(px, c.pic_w, c.pic_h);
    SDL_UpdateTexture(t, nullptr, px.data(), c.pic_w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureAlphaMod(t, c.alpha);
    const SDL_Rect view{0, 40, 1280, 720};
    SDL_RenderSetClipRect(r, &view);
    const SDL_Rect src{0, 0, c.pic_w, c.pic_h};
    const SDL_FRect dst{50, 60, c.dst_w, c.dst_h};
    for (auto _ : state) {
        if (!ours || !eng::blend_copy(r, target, t, src, dst, {255, 255, 255, c.alpha})) SDL_RenderCopyF(r, t, &src, &dst);
        SDL_RenderFlush(r);
    }
    state.SetLabel(ours ? "ours" : "SDL");
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
// Splash fading; panel shrunk; panel grown. SDL, then ours.
BENCHMARK(BM_Copy)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
