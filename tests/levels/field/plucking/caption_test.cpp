// The plucking caption is the level's only words: up, the whole board is in
// the window; down, none of it is; and the words sit inside the board's
// cream face with room to spare at both ends.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_sprite.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

// The plucking scene as it ships, loaded (no frame run yet).
struct PluckingCaption : ::testing::Test, test::EngineFixture {
    PluckingCaption() {
        engine.scenes().set_loader(make_scene_loader(std::string(COCOA_BUILD_DATA_DIR) + "/scenes"));
        engine.scenes().load_now("3Plucking");
    }
};

TEST_F(PluckingCaption, UpItIsWhollyInTheWindowDownWhollyBelowIt) {
    SceneObject& caption = find("CocoText");
    SceneObject& board = find("CocoBoard");
    Camera& cam = *scene().main_camera();
    const float bottom = cam.object().position().y - cam.view_height() / 2;
    auto board_edges = [&](float caption_y) {
        caption.set_local_position({0, caption_y, caption.local_position().z});
        Vec2 size = board.get<SpriteRenderer>().size() * Vec2(board.local_scale());
        return std::pair{board.position().y - size.y / 2, board.position().y + size.y / 2};
    };
    // Where the level's caption tweens take it.
    EXPECT_GT(board_edges(-2.8748f).first, bottom + 0.05f) << "up: its bottom edge shows, with a margin";
    EXPECT_LT(board_edges(-3.94f).second, bottom) << "down: hidden before it rises and after it sinks";
}

// The width of a line of the game's font, in line heights.
float width_in_lines(const std::string& text) {
    if (!TTF_WasInit() && TTF_Init() != 0) return -1;
    std::string font = std::string(COCOA_BUILD_DATA_DIR) + "/assets/fonts/ComicNeue-Bold.otf";
    TTF_Font* f = TTF_OpenFont(font.c_str(), 100);
    if (!f) return -1;
    int w = 0, h = 0;
    TTF_SizeUTF8(f, text.c_str(), &w, &h);
    float lines = float(w) / float(TTF_FontHeight(f));
    TTF_CloseFont(f);
    return lines;
}

TEST_F(PluckingCaption, TheWordsKeepAMarginInsideTheBoard) {
    SceneObject& board = find("CocoBoard");
    SceneObject& words = find("CocoCaption");
    const TextSprite& text = words.get<TextSprite>();
    float lines = width_in_lines(text.text);
    ASSERT_GT(lines, 0) << "the font reads";
    float width = lines * text.size * words.local_scale().x;
    // The board's cream face (caption_board.svg: x 40 to 460 of 500) without
    // its round ends (radius 30), where the words would touch the rim.
    float board_w = board.get<SpriteRenderer>().size().x * board.local_scale().x;
    float face = board_w * (420.0f - 2 * 30) / 500;
    EXPECT_LE(width, face - 2 * 0.1f) << "words " << width << " wide on a face of " << face;
    EXPECT_NEAR(words.position().x, board.position().x, 1e-4) << "centred on it";
}

}  // namespace
