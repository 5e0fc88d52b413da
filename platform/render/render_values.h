#pragma once
// Small value types that several drawing components share, with their
// scene-file conversions (found by overload resolution from the registry).
#include <climits>
#include <string>

#include "platform/core/registry.h"

namespace eng {

// A drawn size that overrides the picture's own. A scene that writes
// "size": [w, h] sets it; null (or leaving it out) keeps the picture's size.
/// A drawn size that overrides the picture's own, or none.
struct DrawSize {
    Vec2 value{1, 1};
    bool set = false;
    bool operator==(const DrawSize&) const = default;
};

/// How a sprite reacts to sprite masks.
enum class MaskInteraction {
    None,            // masks do not touch it
    VisibleInside,   // only the parts under an affecting mask are drawn
    VisibleOutside,  // only the parts outside every affecting mask are drawn
};
/// As scene files write it.
const char* to_string(MaskInteraction m);
/// "none" | "visible_inside" | "visible_outside"; throws SceneError otherwise.
MaskInteraction mask_interaction_from(const std::string& s);

// Sorting orders a mask affects, both ends included: back <= order <= front.
// The default covers every order.
/// The sorting orders a mask affects.
struct SortRange {
    int front = INT_MAX;
    int back = INT_MIN;
    /// The order lies in the range.
    bool contains(int order) const { return order >= back && order <= front; }
    bool operator==(const SortRange&) const = default;
};

/// [w, h] or null.
void read_value(const Json& j, DrawSize& v, const RefResolver&);
Json write_value(const DrawSize& v);
/// A mask interaction as scene files write it.
void read_value(const Json& j, MaskInteraction& v, const RefResolver&);
Json write_value(MaskInteraction v);
/// [front, back] or {"front": f, "back": b}; a missing end stays open.
void read_value(const Json& j, SortRange& v, const RefResolver&);
Json write_value(const SortRange& v);

// The kinds as messages name them.
template <> const char* kind_name<DrawSize>();
template <> const char* kind_name<MaskInteraction>();
template <> const char* kind_name<SortRange>();

// The drawn size of a picture: the set size, else the picture's own world
// size from the asset library, else 1 x 1 (missing picture or no engine).
/// The size a picture is drawn at.
Vec2 picture_size(const std::string& picture, const DrawSize& size);

}  // namespace eng
