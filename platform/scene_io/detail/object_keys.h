#pragma once
// The keys every object may have besides its components.
#include <string>

#include "platform/core/scene_object.h"
#include "platform/scene_io/detail/includes.h"

namespace eng {

bool is_object_key(const std::string& key);

// Applies name-independent keys (tag, active, position, rotation, scale,
// keep); false for a key that is not one of them.
bool apply_object_key(SceneObject& o, const std::string& key, const Json& value, const ExpandedObject& from);

// Positions and scales compose through the parents: each within its range
// can still add up to a place no body can stand (or to infinity). Run once
// the whole tree is built.
void check_world_place(const SceneObject& o, const ExpandedObject& from);

}  // namespace eng
