#pragma once
// Object entries with their includes resolved. An entry
// {"include": "common/x.json", ...} becomes the fragment's root objects; its
// other keys are merged (JSON merge patch) into the single root. Every merged
// key still knows the file and line it was written at.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene_io/detail/scene_limits.h"
#include "platform/scene_io/detail/source_file.h"

namespace eng {

// An object entry as written in one file.
struct Entry {
    const SourceFile* file = nullptr;
    std::string pointer;              // of the entry in its file
    const Json* value = nullptr;      // points into file->json
    std::vector<std::string> chain;   // files included on the way here, scene first
};

struct ExpandedObject {
    // Bottom first: the fragment's root entry, then each including entry
    // whose keys were merged over it.
    std::vector<Entry> layers;
    // Only an object with merged keys needs a JSON of its own; the others
    // are read where they are written.
    std::shared_ptr<const Json> merged;

    const Json& value() const { return merged ? *merged : *layers.front().value; }

    // The entry that wrote the value at this pointer (relative to the
    // object), as an entry of its own: children are built from it.
    Entry written_at(const std::string& relative) const;
    [[noreturn]] void fail(const std::string& relative, const std::string& message) const;
    std::string message_at(const std::string& relative, const std::string& message) const;
};

class Includes {
public:
    explicit Includes(std::string scenes_dir) : dir_(std::move(scenes_dir)) {}

    // The scene file itself; throws LoadError when missing or malformed.
    // Both it and expand() throw once the scene passes scene_limits.
    const SourceFile& scene(const std::string& relative);
    // One entry becomes one object, or the roots of a fragment.
    std::vector<ExpandedObject> expand(const Entry& entry);

private:
    const SourceFile& fragment(const std::string& relative, const Entry& from);
    // Every inclusion counts, not every file: a fragment included twice by
    // a fragment included twice is four times the text.
    void count_bytes(const SourceFile& f, const Entry& from);

    std::string dir_;
    std::map<std::string, std::unique_ptr<SourceFile>> files_;
    size_t objects_ = 0;
    size_t bytes_ = 0;
};

}  // namespace eng
