/*
 * Replaces an object entry that has an "include" key by the root objects of the named fragment,
 * recursively, and lays the entry's remaining keys over the result. A caller loads the scene file
 * first, then passes its entries to expand(), which takes fragments from a cache of parsed files.
 * Results point into those files, so they must not outlive the Includes object. The byte and
 * object counts carry on across calls and bound how far repeated inclusion can grow a scene.
 */
#include "platform/scene_io/detail/includes.h"

#include <algorithm>

namespace eng {

Entry ExpandedObject::written_at(const std::string& relative) const {
    // The top-most layer holding the pointer wrote it: merge patch replaces
    // whatever is not an object, so nothing below can own anything inside it.
    std::string p = relative;
    // Climbs from the full pointer towards the root, so a key that no layer holds is reported at
    // its nearest written ancestor: "/Door/speed" falls back to "/Door", then to the top-most
    // entry itself.
    while (true) {
        Json::json_pointer ptr(p);
        for (auto it = layers.rbegin(); it != layers.rend(); ++it)
            if (it->value->contains(ptr))
                return Entry{it->file, it->pointer + p, &it->value->at(ptr), it->chain};
        if (p.empty()) return layers.back();
        p = parent_pointer(p);
    }
}

void ExpandedObject::fail(const std::string& relative, const std::string& message) const {
    Entry e = written_at(relative);
    e.file->fail(e.pointer, message);
}

std::string ExpandedObject::message_at(const std::string& relative, const std::string& message) const {
    Entry e = written_at(relative);
    return e.file->message_at(e.pointer, message);
}

const SourceFile& Includes::scene(const std::string& relative) {
    bool missing = false;
    std::string why;
    auto f = read_source(dir_, relative, missing, why);
    if (!f && missing) throw LoadError("no scene file " + shown_prefix(dir_) + relative);
    if (!f) throw LoadError("scene file " + shown_prefix(dir_) + relative + " cannot be read (" + why + ")");
    // Has to come before the move below, which leaves f null.
    count_bytes(*f, Entry{f.get(), "", &f->json, {}});
    return *(files_[relative] = std::move(f));
}

void Includes::count_bytes(const SourceFile& f, const Entry& from) {
    bytes_ += f.text.size();
    if (bytes_ > scene_limits::kBytes)
        from.file->fail(from.pointer, "the scene is larger than " + std::to_string(scene_limits::kBytes >> 20) +
                                          " MB with its includes expanded");
}

const SourceFile& Includes::fragment(const std::string& relative, const Entry& from) {
    auto it = files_.find(relative);
    if (it != files_.end()) return *it->second;
    bool missing = false;
    std::string why;
    auto f = read_source(dir_, relative, missing, why);
    if (!f)
        from.file->fail(from.pointer + "/include", (missing ? "no fragment file " + shown_prefix(dir_) + relative
                                                            : "fragment file cannot be read (" + why + ")") +
                                                       " (include \"" + relative + "\")");
    return *(files_[relative] = std::move(f));
}

std::vector<ExpandedObject> Includes::expand(const Entry& entry) {
    const Json& j = *entry.value;
    if (!j.is_object()) entry.file->fail(entry.pointer, "expected an object, found " + quote_value(j));
    if (!j.contains("include")) {
        if (++objects_ > scene_limits::kObjects)
            entry.file->fail(entry.pointer, "the scene has more than " + std::to_string(scene_limits::kObjects) +
                                                " objects with its includes expanded");
        return {ExpandedObject{{entry}, nullptr}};
    }

    const Json& inc = j["include"];
    std::string at = entry.pointer + "/include";
    if (!inc.is_string()) entry.file->fail(at, "include needs a file name, found " + quote_value(inc));
    std::string relative = inc.get<std::string>();
    // The chain holds the files on the way to this entry, not all files seen so far, so including
    // one fragment twice side by side is no cycle.
    if (std::find(entry.chain.begin(), entry.chain.end(), relative) != entry.chain.end()) {
        std::string cycle;
        for (auto& c : entry.chain) cycle += c + " -> ";
        entry.file->fail(at, "include cycle: " + cycle + relative);
    }
    // The chain starts with the scene itself, so a limit of 2 would let the scene include a and a
    // include b, but stop b (chain size 3) from including more.
    if (entry.chain.size() > size_t(scene_limits::kIncludeDepth))
        entry.file->fail(at, "includes nested deeper than " + std::to_string(scene_limits::kIncludeDepth) +
                                 " (include \"" + relative + "\")");
    const SourceFile& f = fragment(relative, entry);
    // Counted here rather than in fragment(), because a fragment served from the cache adds its
    // text to the scene as well.
    count_bytes(f, Entry{entry.file, at, &inc, {}});
    std::vector<std::string> chain = entry.chain;
    chain.push_back(relative);

    std::vector<ExpandedObject> out;
    const Json& roots = f.json["objects"];
    for (size_t i = 0; i < roots.size(); ++i) {
        auto roots_of = expand(Entry{&f, "/objects/" + std::to_string(i), &roots[i], chain});
        for (auto& o : roots_of) out.push_back(std::move(o));
    }

    Json patch = j;
    patch.erase("include");
    if (patch.empty()) return out;
    // An include without other keys may yield any number of roots; with them there must be exactly
    // one to receive the merge.
    if (out.size() != 1) {
        const std::string& key = patch.begin().key();
        entry.file->fail(entry.pointer + "/" + pointer_token(key),
                         "include \"" + relative + "\" has " + std::to_string(out.size()) + " root objects, so \"" +
                             key + "\" cannot be merged into it");
    }
    // A copy, so that other inclusions of the cached fragment still see its own values. out[0] may
    // already carry a merge from a deeper include, so the outermost entry is applied last and
    // wins: "scale": 3 here over "scale": 2 in the fragment gives 3, and a null removes the key.
    auto merged = std::make_shared<Json>(out[0].value());
    merged->merge_patch(patch);
    out[0].merged = std::move(merged);
    out[0].layers.push_back(entry);
    return out;
}

}  // namespace eng
