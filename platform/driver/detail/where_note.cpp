#include "platform/driver/detail/where_note.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include <unistd.h>

namespace eng::monkey_detail {

namespace {

// Written at the start of each event, read by the watchdog (under the lock)
// and by a crash handler (which cannot take one).
char g_where[320] = "monkey: starting";
std::mutex g_where_lock;

void say(const char* text) {
    size_t n = std::strlen(text);
    while (n > 0) {
        ssize_t w = ::write(2, text, n);
        if (w <= 0) return;
        text += w;
        n -= size_t(w);
    }
}

}  // namespace

void note_where(const std::string& where) {
    std::lock_guard<std::mutex> hold(g_where_lock);
    std::snprintf(g_where, sizeof g_where, "%s", where.c_str());
}

void say_where(const char* what) {
    say(g_where);
    say(what);
}

void say_where_locked(const char* what) {
    std::lock_guard<std::mutex> hold(g_where_lock);
    say_where(what);
}

}  // namespace eng::monkey_detail
