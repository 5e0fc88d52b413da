#include "platform/prefs/prefs.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/log.h"
#include "platform/prefs/detail/prefs_file.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// The game stores two keys; a file this large was not written by it.
constexpr size_t kMaxFileBytes = 1 << 20;

// Only ints: a number that would wrap (4294967297 is not 1) or a value of
// another kind is left out rather than guessed at.
std::optional<int> as_int(const nlohmann::json& v) {
    constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u <= uint64_t(hi)) return int(u);
    } else if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i >= lo && i <= hi) return int(i);
    }
    return std::nullopt;
}

// What a value that is not an int holds, for the log; never a whole string,
// array or object, which may be as long or as deep as the file.
std::string what_it_holds(const nlohmann::json& v) {
    if (v.is_primitive() && !v.is_string()) return v.dump();
    return std::string(v.is_string() ? "a " : "an ") + v.type_name();
}

// The keys of a stored file that hold ints; throws when the text is not a
// JSON object. Those left out are named in `left_out`, when given.
std::map<std::string, int> stored_ints(const std::string& text,
                                       std::vector<std::pair<std::string, std::string>>* left_out = nullptr) {
    auto j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("not an object");
    std::map<std::string, int> out;
    for (auto& [key, v] : j.items()) {
        if (auto n = as_int(v))
            out[key] = *n;
        else if (left_out)
            left_out->emplace_back(key, what_it_holds(v));
    }
    return out;
}

}  // namespace

Prefs::Prefs(std::string dir) : dir_(std::move(dir)) {
    if (dir_.empty()) return;
    file_ = (fs::path(dir_) / "prefs.json").string();
    std::error_code ec;
    fs::create_directories(dir_, ec);
    std::error_code is_dir;
    if (!fs::is_directory(dir_, is_dir)) {
        in_memory_only_ = true;
        log::error("preferences folder " + dir_ + " cannot be used (" +
                   (ec ? ec.message() : std::string("it is not a folder")) + "); preferences stay in memory");
        return;
    }
    load();
}

void Prefs::load() {
    prefs_file::Lock lock(dir_, lock_warned_);
    prefs_file::remove_stale_temporaries(file_);
    prefs_file::ReadResult read = prefs_file::read(file_, kMaxFileBytes);
    using Status = prefs_file::ReadResult::Status;
    if (read.status == Status::Missing) return;  // first run
    if (read.status == Status::Unreadable) {
        in_memory_only_ = true;
        log::error("preferences file " + file_ + " cannot be read (" + read.reason +
                   "); starting with empty preferences and leaving the file as it is");
        return;
    }
    std::string broken;
    if (read.text.size() > kMaxFileBytes) {
        broken = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    } else {
        try {
            read_keys(read.text);
            return;
        } catch (const std::exception& e) {
            broken = e.what();
        }
    }
    // Keep the broken file for whoever wants to look at it; where it cannot
    // be kept, it is not written over either.
    std::string why;
    kept_aside_ = prefs_file::keep_aside(file_, why);
    if (kept_aside_.empty()) in_memory_only_ = true;
    log::error("preferences file " + file_ + " could not be read (" + broken + "); " +
               (kept_aside_.empty() ? "it could not be kept aside (" + why + ") and is left as it is"
                                    : "kept as " + kept_aside_) +
               ", starting with empty preferences");
}

void Prefs::read_keys(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> left_out;
    values_ = stored_ints(text, &left_out);
    for (auto& [key, holds] : left_out)
        log::error("preferences file " + file_ + ": " + nlohmann::json(key).dump() + " holds " + holds +
                   ", not a whole number from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
                   std::to_string(std::numeric_limits<int>::max()) + "; left out");
}

void Prefs::change(const std::function<void(std::map<std::string, int>&)>& edit) {
    edit(values_);
    ++version_;
    if (file_.empty() || in_memory_only_) return;
    prefs_file::Lock lock(dir_, lock_warned_);
    // Another game process sharing the folder may have written since this
    // one read: the change is made to the file as it stands, so neither
    // undoes the other's keys. A file that is gone or does not read now is
    // written from this process's own view.
    prefs_file::ReadResult now = prefs_file::read(file_, kMaxFileBytes);
    if (now.status == prefs_file::ReadResult::Status::Read && now.text.size() <= kMaxFileBytes) {
        try {
            std::map<std::string, int> stored = stored_ints(now.text);
            edit(stored);
            values_ = std::move(stored);
        } catch (const std::exception&) {
        }
    }
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) j[k] = v;
    std::string error;
    save_failed_ = !prefs_file::write_whole(file_, j.dump(2) + "\n", error);
    if (save_failed_) log::error("preferences could not be saved to " + file_ + ": " + error);
}

bool Prefs::has_key(const std::string& key) const { return values_.count(key) > 0; }

int Prefs::get_int(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Prefs::set_int(const std::string& key, int value) {
    change([&](std::map<std::string, int>& keys) { keys[key] = value; });
}

void Prefs::delete_key(const std::string& key) {
    // Also when this process never had it: another one may have stored it.
    change([&](std::map<std::string, int>& keys) { keys.erase(key); });
}

void Prefs::delete_all() {
    change([](std::map<std::string, int>& keys) { keys.clear(); });
}

}  // namespace eng
