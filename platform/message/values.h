#pragma once
#include <string>

namespace eng {

// A picture by asset path ("farming/shovel.svg"); empty means none.
struct SpriteRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

// A sound by asset path ("touch.wav"); empty means none.
struct AudioClipRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const AudioClipRef&) const = default;
};

}  // namespace eng
