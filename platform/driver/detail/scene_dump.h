#pragma once
// The state of a scene as JSON, for the play driver's `dump`: every object
// with its transform, components and what each component wants to show.
#include "platform/core/registry.h"

namespace eng {

class Scene;
class SceneObject;

// {"scene", "time", "objects": [...]}
Json dump_scene(const Scene& scene, double time);
// {"name", "tag", "active", "local", "world", "rotation", "scale",
//  "components", "children"} plus each component's extras under its type name.
Json dump_object(const SceneObject& o);

}  // namespace eng
