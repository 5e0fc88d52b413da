/*
 * Holds integer preferences in a map and mirrors them to one JSON file. The constructor loads the
 * file once; after that reads come from the map alone, and a change rewrites the whole file
 * through save(). An empty file_ marks memory-only use and turns save() into a no-op.
 */
#include "platform/prefs/prefs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/log.h"

namespace eng {

namespace fs = std::filesystem;

Prefs::Prefs(std::string dir) {
    if (dir.empty()) return;
    // A failure to create the folder is not reported here; it shows up when a later save cannot
    // open its temporary file.
    std::error_code ec;
    fs::create_directories(dir, ec);
    file_ = (fs::path(dir) / "prefs.json").string();
    load();
}

void Prefs::load() {
    std::ifstream in(file_);
    if (!in) return;  // first run
    std::stringstream ss;
    ss << in.rdbuf();
    in.close();
    try {
        auto j = nlohmann::json::parse(ss.str());
        if (!j.is_object()) throw std::runtime_error("not an object");
        for (auto& [k, v] : j.items()) {
            // One value of another type, such as 1.5 or true, rejects the whole file rather than
            // just its own key.
            if (!v.is_number_integer()) throw std::runtime_error("value of \"" + k + "\" is not an integer");
            values_[k] = v.get<int>();
        }
    } catch (const std::exception& e) {
        // Entries read before the bad one are already in the map, so they go too.
        values_.clear();
        // Keep the unreadable file for whoever wants to look at it.
        for (int n = 1; n < 1000; ++n) {
            std::string aside = file_ + ".broken-" + std::to_string(n);
            if (!fs::exists(aside)) {
                std::error_code ec;
                fs::rename(file_, aside, ec);
                if (!ec) kept_aside_ = aside;
                break;
            }
        }
        log::error("preferences file " + file_ + " could not be read (" + e.what() + "); kept as " +
                   (kept_aside_.empty() ? std::string("(could not rename)") : kept_aside_) +
                   ", starting with empty preferences");
    }
}

void Prefs::save() {
    if (file_.empty()) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) j[k] = v;
    std::string text = j.dump(2) + "\n";
    std::string tmp = file_ + ".tmp";
    // Set up front so that each early return leaves it true; only a completed rename clears it.
    save_failed_ = true;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        log::error("preferences could not be written to " + tmp);
        return;
    }
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    // The call stands before && so that it runs even after a failed write; the same order below
    // makes sure the descriptor is closed.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // The temporary file lies beside the real one because rename replaces a file in one step only
    // within a file system.
    if (!ok || std::rename(tmp.c_str(), file_.c_str()) != 0) {
        log::error("preferences could not be saved to " + file_);
        std::remove(tmp.c_str());
        return;
    }
    save_failed_ = false;
}

bool Prefs::has_key(const std::string& key) const { return values_.count(key) > 0; }

int Prefs::get_int(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Prefs::set_int(const std::string& key, int value) {
    // The new value stays in memory even if the save fails.
    values_[key] = value;
    save();
}

void Prefs::delete_key(const std::string& key) {
    // Deleting an absent key erases nothing and leaves the file untouched.
    if (values_.erase(key)) save();
}

void Prefs::delete_all() {
    values_.clear();
    save();
}

}  // namespace eng
