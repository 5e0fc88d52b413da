#pragma once
// Checks of field values beyond their type: every number in its field's
// sane range, with the line of the number itself.
#include <string>

#include "platform/core/ranges.h"
#include "platform/scene_io/detail/includes.h"

namespace eng {

// Fails at the line of the first number in `value` (written at `relative`
// in `src`) outside `r`; `label` names the value ("Thing.sprite.order").
void check_range(const Json& value, Range r, const ExpandedObject& src, const std::string& relative,
                 const std::string& label);

// "/2/target" inside j -> "[2].target", to extend a label.
std::string label_suffix(const Json& j, const std::string& pointer);

}  // namespace eng
