#include "platform/core/log.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

// Repeats of one failure of one source.
struct Repeat {
    std::string text;
    uint64_t count = 0;    // after the first line
    uint64_t written = 0;  // the count the log last showed
};

// Counting starts to show here and then at every doubling: a step failing
// each frame reports after about a second, two, four, ...
constexpr uint64_t kFirstReport = 64;
// Failures whose texts keep changing would grow the table without end; past
// this many the further ones are written plainly.
constexpr size_t kMaxTracked = 1024;

struct LogState {
    std::map<int, log::Sink> sinks;
    int next_id = 1;
    bool echo = true;
    int echo_fd = -1;  // -1: std::cerr
    int file = -1;
    std::unordered_map<uint64_t, std::vector<Repeat>> repeats;
    size_t tracked = 0;
};

// Never destroyed: components that go at exit still end their repeats here.
LogState& state() {
    static LogState& s = *new LogState;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

void append(int fd, const std::string& line) {
    for (size_t done = 0; done < line.size();) {
        ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a full disk must not stop the game
        done += size_t(n);
    }
}

void write_count(const Repeat& r) {
    log::error(r.text + " (repeated " + std::to_string(r.count) + (r.count == 1 ? " time)" : " times)"));
}

}  // namespace

namespace log {

void write(LogLevel level, const std::string& text) {
    auto& s = state();
    if (s.echo && s.echo_fd >= 0)
        append(s.echo_fd, prefix(level) + text + '\n');
    else if (s.echo)
        std::cerr << prefix(level) << text << '\n';
    if (s.file >= 0) append(s.file, prefix(level) + text + '\n');
    LogLine line{level, text};
    // Copy: a sink may remove itself while being called.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(line);
}

void set_echo_fd(int fd) {
    std::cerr.flush();
    state().echo_fd = fd;
}

void info(const std::string& text) { write(LogLevel::Info, text); }
void warning(const std::string& text) { write(LogLevel::Warning, text); }
void error(const std::string& text) { write(LogLevel::Error, text); }

void error_once(uint64_t source, const std::string& text) {
    auto& s = state();
    auto found = s.repeats.find(source);
    if (found != s.repeats.end())
        for (Repeat& r : found->second)
            if (r.text == text) {
                ++r.count;
                if (r.count >= kFirstReport && (r.count & (r.count - 1)) == 0) {
                    r.written = r.count;
                    write_count(r);
                }
                return;
            }
    if (s.tracked < kMaxTracked) {
        s.repeats[source].push_back({text});
        ++s.tracked;
    }
    error(text);
}

void end_repeats(uint64_t source) {
    auto& s = state();
    if (s.repeats.empty()) return;
    auto found = s.repeats.find(source);
    if (found == s.repeats.end()) return;
    std::vector<Repeat> ended = std::move(found->second);
    s.repeats.erase(found);
    s.tracked -= ended.size();
    for (const Repeat& r : ended)
        if (r.count > r.written) write_count(r);
}

int add_sink(Sink sink) {
    auto& s = state();
    int id = s.next_id++;
    s.sinks[id] = std::move(sink);
    return id;
}

void remove_sink(int id) { state().sinks.erase(id); }
void set_echo(bool on) { state().echo = on; }

bool set_file(const std::string& path, std::string* error) {
    auto& s = state();
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
    if (path.empty()) return true;
    auto fail = [&](int err) {
        if (error) *error = std::strerror(err);
        return false;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(EISDIR);
    // Not blocking: a pipe nobody reads would otherwise hold up the start.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        if (errno != ENXIO) return fail(errno);
        if (error) *error = "it is a pipe that nobody reads";
        return false;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    s.file = fd;
    return true;
}

}  // namespace log

LogCapture::LogCapture() {
    id_ = log::add_sink([this](const LogLine& l) { lines_.push_back(l); });
}

LogCapture::~LogCapture() { log::remove_sink(id_); }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

int LogCapture::count(const std::string& fragment) const {
    // Counts matching lines, not occurrences: a line holding the fragment twice adds 1.
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace eng
