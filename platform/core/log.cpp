/*
 * Sends each log line to stderr, to an optional file and to the registered sinks, all held in one
 * shared state. LogCapture is such a sink: it registers itself on construction, collects lines and
 * unregisters on destruction.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>

namespace eng {
namespace {

struct LogState {
    std::map<int, log::Sink> sinks;
    int next_id = 1;
    bool echo = true;
    std::unique_ptr<std::ofstream> file;
};

LogState& state() {
    // Built on first use, so logging works even from the constructors of other static objects.
    static LogState s;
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

}  // namespace

namespace log {

void write(LogLevel level, const std::string& text) {
    auto& s = state();
    if (s.echo) std::cerr << prefix(level) << text << '\n';
    // Flushed per line, so the log is already handed to the system if the program crashes.
    if (s.file) *s.file << prefix(level) << text << '\n' << std::flush;
    LogLine line{level, text};
    // Copy: a sink may remove itself while being called.
    auto sinks = s.sinks;
    // A sink removed by an earlier one during this loop still gets this line, and one added now
    // waits for the next.
    for (auto& [id, sink] : sinks) sink(line);
}

void info(const std::string& text) { write(LogLevel::Info, text); }
void warning(const std::string& text) { write(LogLevel::Warning, text); }
void error(const std::string& text) { write(LogLevel::Error, text); }

int add_sink(Sink sink) {
    auto& s = state();
    int id = s.next_id++;
    s.sinks[id] = std::move(sink);
    return id;
}

void remove_sink(int id) { state().sinks.erase(id); }
void set_echo(bool on) { state().echo = on; }

void set_file(const std::string& path) {
    auto& s = state();
    s.file.reset();
    if (!path.empty()) s.file = std::make_unique<std::ofstream>(path, std::ios::app);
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
