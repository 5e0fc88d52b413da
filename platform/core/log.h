#pragma once
// The engine's debug log. Lines go to stderr (or a file) and to any sinks a
// test installs, so a test can assert on what the game wrote.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

/// How serious a line is; errors are what the tests and the monkey watch.
enum class LogLevel { Info, Warning, Error };

/// One line of the log.
struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

/// Hears every line as it is written.
using Sink = std::function<void(const LogLine&)>;

/// A line of what happened.
void info(const std::string& text);
/// Something odd that the game survives.
void warning(const std::string& text);
/// A step that failed.
void error(const std::string& text);
/// A line at any level.
void write(LogLevel level, const std::string& text);

// A failure that can come back every frame (a step that throws each time it
// runs): the first line of each source and text is written as it stands, and
// repeats are only counted. The count is written as "TEXT (repeated N times)"
// when it reaches 64, 128, 256, ... and when the source ends. A source is the
// id of the component or object that failed; 0 is the engine itself.
/// An error that may repeat every frame: written once, then counted.
void error_once(uint64_t source, const std::string& text);
// The source is gone (destroyed, its scene unloaded): counts not yet written
// are written now and forgotten.
/// Writes and forgets a source's repeat counts.
void end_repeats(uint64_t source);

/// Adds a listener to every line; returns an id for remove_sink.
int add_sink(Sink sink);
/// Removes that listener.
void remove_sink(int id);

/// Echo to stderr (on by default); the headless runner turns it off with --quiet.
void set_echo(bool on);
// While stderr itself is silenced (the sound libraries' chatter at start,
// QuietStderr), the echo goes to the real stderr's copy; -1 is stderr again.
/// Echo to this file descriptor instead of stderr (-1: stderr).
void set_echo_fd(int fd);
// Also append every line to this file ("" closes it). False, with the
// reason in `error`, when the file cannot be opened for appending; the log
// then goes on without a file.
/// Also appends every line to this file.
bool set_file(const std::string& path, std::string* error = nullptr);

}  // namespace log

/// Tests use it to read the log.
/// Collects every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every line so far.
    const std::vector<LogLine>& lines() const { return lines_; }
    /// Some line holds this text.
    bool contains(const std::string& fragment) const;
    /// How many lines hold it.
    int count(const std::string& fragment) const;
    /// Forgets the lines so far.
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace eng
