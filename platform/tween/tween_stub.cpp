// Placeholder until the tween system lands.
#include "platform/tween/tween.h"
namespace eng {
// The request is dropped and answered with id 0; nothing moves, is_tweening stays false and
// tweens_of stays empty, so callers see an object at rest.
uint64_t TweenSystem::request(TweenKind, SceneObject&, const TweenArgs&) { return 0; }
void TweenSystem::advance(Scene&, float) {}
void TweenSystem::stop(const SceneObject&) {}
void TweenSystem::pause(const SceneObject&) {}
void TweenSystem::resume(const SceneObject&) {}
bool TweenSystem::is_tweening(const SceneObject&) const { return false; }
std::vector<const Tween*> TweenSystem::tweens_of(const SceneObject&) const { return {}; }
}
