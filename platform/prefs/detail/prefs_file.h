#pragma once
// The file side of stored preferences: reading a file that may be anything
// (a folder, a pipe, unreadable), publishing a new one whole, keeping a
// broken one aside, and the lock that lets two game processes share a
// folder. POSIX calls, which Android has too.
#include <string>

namespace eng::prefs_file {

struct ReadResult {
    enum class Status { Missing, Unreadable, Read } status = Status::Missing;
    std::string text;    // Read
    std::string reason;  // Unreadable: why, for the log
};

// Never blocks on a pipe or device and never reads past max_bytes + 1, so a
// caller can tell a file that is too large.
ReadResult read(const std::string& path, size_t max_bytes);

// Writes a uniquely named temporary file next to `path`, flushes it to the
// disk, renames it over `path` and flushes the folder. False with the reason
// (the failing step and errno's text) in `error`; `path` is then untouched.
bool write_whole(const std::string& path, const std::string& text, std::string& error);

// Renames `path` to path.broken-DATE-TIME (with -2, -3, ... when taken),
// never replacing an earlier kept copy. The new name, or "" with `error` set.
std::string keep_aside(const std::string& path, std::string& error);

// Temporary files that writers left behind when they were killed. Call it
// only while holding the lock: no live writer's file can then be there.
void remove_stale_temporaries(const std::string& path);

// Exclusive hold of the folder's prefs.lock while it lives. A folder where
// the lock cannot be made (read-only, a folder in its place) goes without
// it, said once through `warned`; a holder that keeps it for more than two
// seconds is reported and then gone on without. Both are safe because every
// write is a whole file renamed into place.
class Lock {
public:
    Lock(const std::string& dir, bool& warned);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace eng::prefs_file
