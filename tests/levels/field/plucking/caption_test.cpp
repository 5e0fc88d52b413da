// The plucking caption is the level's only words: up, the whole board is in
// the window; down, none of it is.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

TEST(PluckingCaption, UpItIsWhollyInTheWindowDownWhollyBelowIt) {
    test::EngineFixture f;
    f.engine.scenes().set_loader(make_scene_loader(std::string(COCOA_BUILD_DATA_DIR) + "/scenes"));
    ASSERT_TRUE(f.engine.scenes().load_now("3Plucking"));
    SceneObject& caption = find("CocoText");
    SceneObject& board = find("CocoBoard");
    Camera& cam = *f.scene().main_camera();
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

}  // namespace
