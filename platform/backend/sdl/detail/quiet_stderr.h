#pragma once
// Silences the process's stderr while it lives. The system's display and
// sound libraries print their own chatter while SDL probes them (ALSA lists
// every card it cannot find); SDL's error text already says what went wrong,
// in one line of ours. Use it only around such probes at start-up; the
// game's own log lines still reach the real stderr meanwhile, so it may span
// a probe on another thread, as long as it is made and ended on the game's
// (the log's) thread. Does nothing where stderr is not a file descriptor of
// ours to move (Windows, Android).
namespace eng {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace eng
