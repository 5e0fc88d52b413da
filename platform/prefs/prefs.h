#pragma once
// Stored integer preferences in prefs.json. Every set is written at once as a
// whole new file renamed over the old one, under a lock file, so neither a
// crash nor a second game process sharing the folder ever leaves half a file;
// each change is made to the file as it stands then, so two processes never
// undo each other's keys.
// What cannot be read is never written over: a file that does not parse is
// kept aside (prefs.json.broken-DATE-TIME) and reported, and a file that
// cannot be opened at all (no permission, a folder, a pipe) is reported and
// left alone while the game runs on its defaults in memory. A key whose
// value is not an int is reported and left out; the other keys stay.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace eng {

/// The stored integer preferences, every change safely on disk at once.
class Prefs {
public:
    /// dir "" keeps everything in memory (tests, --prefs none).
    explicit Prefs(std::string dir);

    /// The key is stored.
    bool has_key(const std::string& key) const;
    /// The key's value, or `fallback` when it is not stored.
    int get_int(const std::string& key, int fallback = 0) const;
    /// Stores the value and writes the file.
    void set_int(const std::string& key, int value);
    /// Forgets the key and writes the file.
    void delete_key(const std::string& key);
    /// Forgets every key and writes the file.
    void delete_all();

    /// The file the preferences are kept in ("" in memory).
    const std::string& file() const { return file_; }
    /// The name the broken file was kept under, if that happened.
    const std::string& kept_aside() const { return kept_aside_; }
    /// The stored file (or its folder) could not be used: nothing is written.
    bool in_memory_only() const { return in_memory_only_; }
    /// The last write did not reach the disk (the log says why).
    bool last_save_failed() const { return save_failed_; }
    // Counts the changes made, so a reader can tell whether to look again.
    uint64_t version() const { return version_; }

private:
    void load();
    void read_keys(const std::string& text);
    /// Makes the edit in memory and, under the lock, to the stored keys.
    void change(const std::function<void(std::map<std::string, int>&)>& edit);
    std::string dir_;
    std::string file_;
    std::string kept_aside_;
    std::map<std::string, int> values_;
    bool in_memory_only_ = false;
    bool save_failed_ = false;
    bool lock_warned_ = false;  // the lock could not be made, and that was said
    uint64_t version_ = 0;
};

}  // namespace eng
