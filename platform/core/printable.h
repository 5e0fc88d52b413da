#pragma once
// Text from outside (a play script, a scene file) shown on a terminal or in
// the log: control bytes and bytes that are not UTF-8 are written as \xNN,
// so a hostile file cannot move the cursor, recolour or clear the screen.
#include <string>
#include <string_view>

namespace eng {

/// The text as it may be shown: control bytes and broken UTF-8 written as \xNN.
std::string printable(std::string_view text);

}  // namespace eng
