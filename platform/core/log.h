#pragma once
// The engine's debug log. Lines go to stderr (or a file) and to any sinks a
// test installs, so a test can assert on what the game wrote.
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

// Returns an id for remove_sink.
int add_sink(Sink sink);
void remove_sink(int id);

// Echo to stderr (on by default); the headless runner turns it off with --quiet.
void set_echo(bool on);
// Also append every line to this file ("" closes it).
void set_file(const std::string& path);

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
