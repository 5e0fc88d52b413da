/*
 * Points the stderr descriptor at /dev/null for an object's lifetime, keeping a duplicate of the
 * real one for the log's echo and for restoring it.
 */
#include "platform/backend/sdl/detail/quiet_stderr.h"

#include <cstdio>
#include <iostream>

#include "platform/core/log.h"

#if !defined(_WIN32) && !defined(__ANDROID__)
#include <fcntl.h>
#include <unistd.h>
#define COCOA_QUIET_STDERR 1
#endif

namespace eng {

QuietStderr::QuietStderr() {
#ifdef COCOA_QUIET_STDERR
    std::cerr.flush();
    std::fflush(stderr);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) ::dup2(null, STDERR_FILENO);
    ::close(null);
    if (saved_ >= 0) log::set_echo_fd(saved_);
#endif
}

QuietStderr::~QuietStderr() {
#ifdef COCOA_QUIET_STDERR
    if (saved_ < 0) return;
    log::set_echo_fd(-1);
    // Flushed before the descriptor moves back, so that text still buffered goes to /dev/null too.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
#endif
}

}  // namespace eng
