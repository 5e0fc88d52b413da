#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// Thrown by every lookup that can miss (an object by name, a child index, a
// component, a dead handle). The engine catches it at the edge of each guarded
// step, logs it and goes on with the frame.
/// A lookup that missed, or scene data the engine cannot use.
class SceneError : public std::runtime_error {
public:
    explicit SceneError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace eng
