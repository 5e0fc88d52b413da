#pragma once
// The engine's debug log. Lines go to stderr (or a file) and to any sinks a
// test installs, so a test can assert on what the game wrote.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

using Sink = std::function<void(const LogLine&)>;

void info(const std::string& text);
void warning(const std::string& text);
void error(const std::string& text);
void write(LogLevel level, const std::string& text);

// A failure that can come back every frame (a step that throws each time it
// runs): the first line of each source and text is written as it stands, and
// repeats are only counted. The count is written as "TEXT (repeated N times)"
// when it reaches 64, 128, 256, ... and when the source ends. A source is the
// id of the component or object that failed; 0 is the engine itself.
void error_once(uint64_t source, const std::string& text);
// The source is gone (destroyed, its scene unloaded): counts not yet written
// are written now and forgotten.
void end_repeats(uint64_t source);

// Returns an id for remove_sink.
int add_sink(Sink sink);
void remove_sink(int id);

// Echo to stderr (on by default); the headless runner turns it off with --quiet.
void set_echo(bool on);
// Also append every line to this file ("" closes it). False, with the
// reason in `error`, when the file cannot be opened for appending; the log
// then goes on without a file.
bool set_file(const std::string& path, std::string* error = nullptr);

}  // namespace log

// Collects every line while it lives; tests use it to read the log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    int count(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace eng
