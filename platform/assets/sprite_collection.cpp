/*
 * Turns a collection's JSON text into parallel lists of names and picture paths, and keeps the
 * results for the life of the process. A load looks up the cache by file path, reads and parses on
 * a miss, and stores failures as well as successes. Parse errors travel as SceneError up to the
 * cache entry, where they become text for the asset library to log.
 */
#include "platform/assets/sprite_collection.h"

#include <map>

#include "platform/assets/asset_library.h"
#include "platform/assets/asset_limits.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/registry.h"
#include "platform/core/services.h"

namespace eng {

int SpriteCollection::id_of(const std::string& sprite) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == sprite) return int(i);
    return -1;
}

const std::string* SpriteCollection::picture(int id) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. An id_of() miss
    // can thus be passed straight in and gives null.
    if (id < 0 || size_t(id) >= pictures.size()) return nullptr;
    return &pictures[size_t(id)];
}

SpriteCollection parse_sprite_collection(const std::string& name, const std::string& text) {
    Json j;
    try {
        // ordered_json keeps the file's order, which is what the ids are.
        j = Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        throw SceneError(std::string("does not parse: ") + e.what());
    }
    // contains() comes first because operator[] on a mutable object would insert a missing key.
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_object())
        throw SceneError("has no \"sprites\" object");
    SpriteCollection c;
    c.name = name;
    for (auto& [key, value] : j["sprites"].items()) {
        if (!value.is_string()) throw SceneError("sprite \"" + key + "\" is not a picture path");
        // Both lists grow together, so one index serves as the id in each.
        c.names.push_back(key);
        c.pictures.push_back(value.get<std::string>());
    }
    return c;
}

namespace {
struct Entry {
    SpriteCollection sprites;
    std::string error;  // why the file could not be used; "" when it could
};

std::map<std::string, Entry>& cache() {
    static std::map<std::string, Entry> c;
    return c;
}

Entry read_entry(const std::string& name, const std::string& path) {
    Entry e;
    e.sprites.name = name;
    std::string why;
    auto text = read_named_file(name, path, &why, asset_limits::kListBytes);
    if (!text) {
        e.error = "could not be read (" + why + ")";
        return e;
    }
    try {
        // If parsing throws, the assignment never happens and the entry keeps its name with empty
        // lists.
        e.sprites = parse_sprite_collection(name, *text);
    } catch (const SceneError& err) {
        e.error = std::string(err.what()) + " (" + path + ")";
    }
    return e;
}
}  // namespace

const SpriteCollection& load_sprite_collection(const std::string& name) {
    // Static, so the returned reference outlives the call.
    static const SpriteCollection none;
    const Services* engine = try_services();
    if (!engine || name.empty()) return none;
    AssetLibrary& assets = *engine->assets;
    std::string path = assets.collection_path(name);
    auto it = cache().find(path);
    // A failed read is kept too, so a file added later is not seen until the cache is cleared. Map
    // nodes stay put, so earlier references survive new entries.
    if (it == cache().end()) it = cache().emplace(path, read_entry(name, path)).first;
    // The library logs each broken asset once per engine, so a second engine
    // (a test, a restart) still hears about it once.
    if (!it->second.error.empty()) assets.report_missing("sprite collection", name, it->second.error);
    return it->second.sprites;
}

// This invalidates references handed out by load_sprite_collection(), except the one to its empty
// fallback.
void clear_sprite_collections() { cache().clear(); }

}  // namespace eng
