// The parts of a scene that reach above the ground floor: the systems it
// owns besides its objects (its tweens and physics world), the main camera,
// and the order in which one frame runs them. They live on the engine's
// floor, which stands above those systems, so core/scene.cpp knows its
// objects alone.
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"

namespace eng {

Scene::Scene(std::string name)
    : name_(std::move(name)),
      routines_(std::make_unique<RoutineScheduler>()),
      tweens_(std::make_unique<TweenSystem>()),
      physics_(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() { clear(); }

void Scene::hand_over_systems(Scene& next) { physics_->hand_over(*this, next.physics()); }

void Scene::clear_systems() { physics_->clear(); }

Camera* Scene::main_camera() const {
    if (main_camera_version_ == live_version_) return main_camera_;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    visit_all([&](SceneObject& o) {
        if (!o.active_in_hierarchy()) return false;
        for (Component* c : o.components()) {
            auto* cam = dynamic_cast<Camera*>(c);
            if (!cam || !cam->enabled()) continue;
            if (o.tag == "MainCamera") return (tagged = cam) != nullptr;
            if (!first) first = cam;
        }
        return false;
    });
    main_camera_ = tagged ? tagged : first;
    main_camera_version_ = live_version_;
    return main_camera_;
}

void Scene::frame(float dt) {
    Engine& engine = Engine::current();
    run_starts();
    physics_->step(*this, dt);
    engine.input().run_pointer_phases(*this);
    run_updates();
    routines_->run_due(engine.frame_count(), engine.time(), engine.real_time());
    tweens_->advance(*this, dt);
    flush_destroyed();
}

void Scene::frame_covered(const Layers& layers, float dt) {
    Engine& engine = Engine::current();
    run_starts(&layers);
    engine.input().run_pointer_phases(*this, &layers);
    run_updates(&layers);
    routines_->run_due(engine.frame_count(), engine.time(), engine.real_time(), &layers);
    tweens_->advance(*this, dt, &layers);
    flush_destroyed();
}

}  // namespace eng
