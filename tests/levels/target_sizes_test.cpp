// Every thing a child taps, drags, turns or rubs, in every scene file, is
// big enough for a small finger: its collider is at least 0.7 x 0.7 world
// units (it may be larger than its picture). A target is measured in world
// units at its full size: a scale below 1 of its own counts as 1, since
// scenes grow targets in from small (the pods do), and a parent at scale 0
// counts as 1, since panels pop open from nothing (the wheel panel does).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/skeleton/tap_button.h"
#include "interaction/guide/guide_gesture.h"
#include "platform/physics/colliders.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

constexpr float kSmallest = 0.7f;

Vec2 full_scale(const SceneObject& o) {
    Vec2 scale = glm::max(glm::abs(Vec2(o.local_scale())), Vec2(1));
    // A parent at scale 0 is a panel that pops open to its full size.
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        Vec2 s = glm::abs(Vec2(p->local_scale()));
        scale *= Vec2(s.x == 0 ? 1 : s.x, s.y == 0 ? 1 : s.y);
    }
    return scale;
}

// What is wrong with this target, or "". A tap button without a collider
// makes one of its picture's size when it starts.
std::string check(const SceneObject& o, const std::string& what, bool tap_button) {
    auto* box = o.try_get<BoxCollider>();
    if (!box && !tap_button) return o.path() + " (" + what + ") has no box collider";
    Vec2 own = box ? Vec2(box->size) : TapButton::picture_size(o);
    Vec2 size = glm::abs(own) * full_scale(o);
    if (size.x + 1e-4f >= kSmallest && size.y + 1e-4f >= kSmallest) return "";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f x %.2f", size.x, size.y);
    return o.path() + " (" + what + ") is " + buf;
}

// The targets of a scene: tap buttons, the components that guide a finger
// (draggable tools, wheels, rubbing surfaces), and the entries of a task
// chain, which get their tool when their turn comes.
std::vector<std::string> problems(Scene& scene) {
    std::vector<std::string> out;
    auto add = [&](const SceneObject& o, const std::string& what, bool tap_button = false) {
        if (std::string p = check(o, what, tap_button); !p.empty()) out.push_back(scene.name() + ": " + p);
    };
    for (SceneObject* o : scene.all_objects())
        for (Component* c : o->components()) {
            if (dynamic_cast<TapButton*>(c)) add(*o, "tap button", true);
            if (dynamic_cast<Guided*>(c)) add(*o, c->type_name());
            const FieldInfo* chain = c->type() ? c->type()->field("Drag") : nullptr;
            if (!chain) continue;
            for (const Json& entry : chain->get(*c))
                if (entry.is_string())
                    if (SceneObject* e = scene.try_find_path(entry.get<std::string>())) add(*e, "task chain entry");
        }
    return out;
}

TEST(TargetSizes, EveryTargetOfEverySceneIsBigEnoughForAFinger) {
    const std::string scenes = std::string(COCOA_BUILD_DATA_DIR) + "/scenes";
    std::vector<std::string> found;
    for (const std::string& name : list_scene_files(scenes)) {
        test::EngineFixture f;
        f.engine.scenes().set_loader(make_scene_loader(scenes));
        ASSERT_TRUE(f.engine.scenes().load_now(name)) << name;
        for (std::string& p : problems(f.scene())) found.push_back(p);
    }
    std::string all;
    for (const std::string& p : found) all += "\n  " + p;
    EXPECT_TRUE(found.empty()) << "smaller than " << kSmallest << " x " << kSmallest << ":" << all;
}

}  // namespace
