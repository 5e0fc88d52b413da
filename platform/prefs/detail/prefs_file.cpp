#include "platform/prefs/detail/prefs_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/log.h"

namespace eng::prefs_file {

namespace fs = std::filesystem;

namespace {

// Waiting for another process's write: 2000 tries of a millisecond.
constexpr int kLockTries = 2000;
constexpr std::chrono::milliseconds kLockPause{1};

std::string errno_text(int err) { return std::strerror(err); }

std::string not_regular(mode_t mode) {
    return S_ISDIR(mode) ? "it is a folder, not a file" : "it is not a regular file";
}

// prefs.json.tmp-PID-N, and the plain prefs.json.tmp of earlier versions.
std::string temporary_prefix(const std::string& path) { return fs::path(path).filename().string() + ".tmp"; }

// Every temporary name is new: this process's id and a count.
std::string temporary_name(const std::string& path) {
    static std::atomic<unsigned> count{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
}

bool write_all(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += size_t(n);
    }
    return true;
}

// The rename itself is only durable once the folder is on the disk too.
void flush_folder(const std::string& path) {
#ifdef __EMSCRIPTEN__
    // In a browser the files are in memory; the page copies the folder to
    // IndexedDB, whole, in one transaction (tools/web/pre.js).
    EM_ASM({ if (Module.persistFiles) Module.persistFiles(); });
#endif
    std::string dir = fs::path(path).parent_path().string();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems cannot flush a folder (EINVAL); the file is in place.
    if (::fsync(fd) != 0 && errno != EINVAL)
        log::warning("preferences folder " + dir + " could not be flushed: " + errno_text(errno));
    ::close(fd);
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace

ReadResult read(const std::string& path, size_t max_bytes) {
    ReadResult r;
    auto unreadable = [&](std::string why) {
        r.status = ReadResult::Status::Unreadable;
        r.reason = std::move(why);
        return r;
    };
    // Look before opening: opening a pipe would wait for a writer forever.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? r : unreadable(errno_text(errno));
    if (!S_ISREG(st.st_mode)) return unreadable(not_regular(st.st_mode));
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return unreadable(errno_text(errno));
    // It may have been swapped for something else since the look.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return unreadable(not_regular(st.st_mode));
    }
    char buf[4096];
    while (r.text.size() <= max_bytes) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            r.text.clear();
            return unreadable(errno_text(err));
        }
        if (n == 0) break;
        r.text.append(buf, size_t(n));
    }
    ::close(fd);
    r.status = ReadResult::Status::Read;
    return r;
}

bool write_whole(const std::string& path, const std::string& text, std::string& error) {
    const std::string tmp = temporary_name(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + tmp + ": " + errno_text(errno);
        return false;
    }
    auto fail = [&](const std::string& what, int err) {
        ::unlink(tmp.c_str());
        error = what + ": " + errno_text(err);
        return false;
    };
    if (!write_all(fd, text) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("cannot write " + tmp, err);
    }
    if (::close(fd) != 0) return fail("cannot write " + tmp, errno);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot rename " + tmp + " over " + path, errno);
    flush_folder(path);
    return true;
}

std::string keep_aside(const std::string& path, std::string& error) {
    const std::string base = path + ".broken-" + timestamp();
    for (int n = 1; n <= 100; ++n) {
        std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        // A hard link never replaces an existing name.
        if (::link(path.c_str(), name.c_str()) == 0) {
            ::unlink(path.c_str());
            return name;
        }
        if (errno == EEXIST) continue;
        // Storage without hard links: the lock keeps other game processes
        // out between the look and the rename.
        if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
            std::error_code ec;
            if (fs::exists(name, ec)) continue;
            if (::rename(path.c_str(), name.c_str()) == 0) return name;
        }
        error = errno_text(errno);
        return "";
    }
    error = "every name from " + base + " to " + base + "-100 is taken";
    return "";
}

void remove_stale_temporaries(const std::string& path) {
    std::error_code ec;
    const std::string prefix = temporary_prefix(path);
    fs::path dir = fs::path(path).parent_path();
    for (const auto& entry : fs::directory_iterator(dir.empty() ? "." : dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) fs::remove(entry.path(), ec);
    }
}

Lock::Lock(const std::string& dir, bool& warned) {
    std::string path = (fs::path(dir) / "prefs.lock").string();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        if (!warned)
            log::warning("preferences lock " + path + " cannot be made (" + errno_text(errno) +
                         "); going on without it, each write still a whole file renamed into place");
        warned = true;
        return;
    }
    int err = 0;
    for (int tries = 0; tries < kLockTries; ++tries) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        err = errno;
        if (err != EWOULDBLOCK && err != EINTR) break;
        std::this_thread::sleep_for(kLockPause);
    }
    log::warning("preferences lock " + path + " could not be taken (" +
                 (err == EWOULDBLOCK ? std::string("another process holds it") : errno_text(err)) +
                 "); going on without it");
}

// Closing the file lets go of the lock.
Lock::~Lock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng::prefs_file
