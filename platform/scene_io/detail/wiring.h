#pragma once
// Wiring in a scene: a method name written into a message field (a tap
// button's press and release messages, a UI button's message) must reach a
// method of that name on its target, taking what the message passes.
#include <string>

#include "platform/core/registry.h"

namespace eng {

// What is wrong with this message field of `c` as the scene set it up, or
// "" when it reaches a method (or names none). Run once every reference has
// resolved: the target is an object field.
std::string message_fault(const Component& c, const MessageFieldInfo& m);

}  // namespace eng
