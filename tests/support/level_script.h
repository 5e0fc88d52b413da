#pragma once
// A play script of the project (scripts/NAME.play), parsed.
#include <fstream>
#include <sstream>
#include <string>

#include "platform/driver/script.h"

namespace test {

inline eng::Script project_script(const std::string& name) {
    std::ifstream in(std::string(COCOA_SOURCE_DIR) + "/scripts/" + name + ".play");
    std::stringstream text;
    text << in.rdbuf();
    return eng::parse_script(text.str());
}

}  // namespace test
