#pragma once
// Stored integer preferences. Every set is written at once to a temporary
// file, flushed and renamed over the old one, so a crash never leaves half a
// file. A file that does not parse is kept aside (renamed *.broken-N) and
// reported, and the game starts with empty preferences.
#include <map>
#include <string>

namespace eng {

class Prefs {
public:
    // dir "" keeps everything in memory (tests, --prefs none).
    explicit Prefs(std::string dir);

    bool has_key(const std::string& key) const;
    int get_int(const std::string& key, int fallback = 0) const;
    void set_int(const std::string& key, int value);
    void delete_key(const std::string& key);
    void delete_all();

    const std::string& file() const { return file_; }
    // The name the unreadable file was kept under, if that happened.
    const std::string& kept_aside() const { return kept_aside_; }
    bool last_save_failed() const { return save_failed_; }

private:
    void load();
    void save();
    std::string file_;
    std::string kept_aside_;
    std::map<std::string, int> values_;
    bool save_failed_ = false;
};

}  // namespace eng
