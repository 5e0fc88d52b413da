// The Next button, where each level slides it in, lies clear of the level's
// art at that moment: no picture but the backdrop is under it, so it never
// hides a wheel, a tree or a fallen pod. Each level is played by its own
// script up to the reveal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

using test::drawn;
using test::Rect;

bool inside_name(const SceneObject& o, const char* root) {
    for (const SceneObject* at = &o; at; at = at->parent())
        if (at->name == root) return true;
    return false;
}

// What the button lies on, apart from the backdrops and the big scenery (a
// picture of a quarter of the view or more, or wider than the view: the sky,
// a wall, a tree, the ground strip), whose free parts a button may sit on.
std::vector<std::string> under_the_button(Scene& scene) {
    SceneObject& button = scene.find("NextBtn");
    Rect b = drawn(button);
    const Camera& cam = *scene.main_camera();
    Vec2 view(cam.view_width(), cam.view_height());
    std::vector<std::string> out;
    for (SceneObject* o : scene.all_objects()) {
        if (o == &button || !o->active_in_hierarchy() || inside_name(*o, "Pause")) continue;
        auto* r = o->try_get<SpriteRenderer>();
        if (!r || !r->is_live() || r->color.a < 0.05f || r->sprite.empty()) continue;
        Rect d = drawn(*o);
        Vec2 s = d.size();
        if (s.x * s.y >= 0.25f * view.x * view.y || s.x >= view.x) continue;
        if (d.overlaps(b, 0.1f)) out.push_back(o->path());
    }
    return out;
}

TEST(NextButtonPlace, ItSlidesInClearOfTheLevelsArt) {
    for (const char* level : {"farming", "plucking", "truck", "selection", "crushing", "chocolate"}) {
        std::string file = std::string("scripts/") + level + ".play";
        Script script = test::project_script(level);
        ASSERT_FALSE(script.commands.empty()) << file;
        ASSERT_TRUE(script.errors.empty()) << file;

        test::GameStage stage;
        bool revealed = false;
        for (const Command& c : script.commands) {
            CheckResult r = run_command(stage.driver, c);
            ASSERT_TRUE(r.ok) << file << ":" << c.line << ": " << r.found;
            if (c.op == Command::Op::Until && c.condition.subject == "NextBtn" &&
                c.condition.kind == Condition::Kind::Position) {
                revealed = true;
                break;
            }
        }
        ASSERT_TRUE(revealed) << file << " never waits for the Next button's place";
        Scene& scene = stage.scene();
        while (tween::is_tweening(scene.find("NextBtn"))) stage.frame();
        std::vector<std::string> under = under_the_button(scene);
        std::string list;
        for (auto& u : under) list += " " + u;
        EXPECT_TRUE(under.empty()) << level << ": the Next button covers" << list;
    }
}

}  // namespace
