// Every hint a level shows the child (a glow, an arrow, a ring) lies wholly
// on screen whenever the camera stands still, wherever the level's camera
// has travelled. Each level is played by its own script, the assist-mode
// ones too, and looked at after every command.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/driver/script.h"
#include "platform/driver/script_runner.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "tests/support/drawn_rect.h"
#include "tests/support/game_stage.h"
#include "tests/support/level_script.h"

using namespace eng;

namespace {

bool is_hint(const SceneObject& o) {
    for (const SceneObject* at = &o; at; at = at->parent())
        if (at->name.find("Hint") != std::string::npos) return true;
    return false;
}

// The hints drawn now that stick out of the camera's view.
std::set<std::string> hints_out_of_view(Scene& scene) {
    std::set<std::string> out;
    const Camera* seen_by = scene.main_camera();
    if (!seen_by || tween::is_tweening(seen_by->object())) return out;
    const Camera& cam = *seen_by;
    Vec3 eye = cam.object().position();
    Vec2 half(cam.view_width() / 2, cam.view_height() / 2);
    test::Rect view{Vec2(eye) - half - 0.02f, Vec2(eye) + half + 0.02f};
    for (SceneObject* o : scene.all_objects()) {
        if (!o->active_in_hierarchy() || !is_hint(*o)) continue;
        auto* r = o->try_get<SpriteRenderer>();
        if (!r || !r->is_live() || r->color.a < 0.05f || r->sprite.empty()) continue;
        if (!test::drawn(*o).within(view)) out.insert(o->path());
    }
    return out;
}

TEST(HintsInView, EveryHintShownLiesOnScreen) {
    for (const char* level : {"farming", "plucking", "truck", "selection", "crushing", "heating", "chocolate",
                              "assist/farming", "assist/truck", "assist/crushing", "assist/heating",
                              "assist/chocolate"}) {
        SCOPED_TRACE(level);
        std::string file = std::string("scripts/") + level + ".play";
        Script script = test::project_script(level);
        ASSERT_FALSE(script.commands.empty()) << file;
        ASSERT_TRUE(script.errors.empty()) << file;

        test::GameStage stage;
        std::set<std::string> reported;
        for (const Command& c : script.commands) {
            CheckResult r = run_command(stage.driver, c);
            ASSERT_TRUE(r.ok) << file << ":" << c.line << ": " << r.found;
            for (const std::string& hint : hints_out_of_view(stage.scene()))
                if (reported.insert(hint).second) ADD_FAILURE() << level << ".play:" << c.line << ": " << hint << " is off screen";
        }
    }
}

}  // namespace
