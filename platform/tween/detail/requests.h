#pragma once
// Pieces shared by the files of the tween facility; not for game code.
#include <string_view>

#include "platform/tween/tween.h"

namespace eng::tween_detail {

// ASCII letters compared without regard to case ("easeType" = "EASETYPE").
bool equals_ignore_case(std::string_view a, std::string_view b);

// Fills t's axes, targets, timing, ease, loop mode and completion from
// t.args, once at request time; t.kind and t.target are set already. A value
// it cannot use is logged as a warning and left at its default.
void read_request(Tween& t);

}  // namespace eng::tween_detail
