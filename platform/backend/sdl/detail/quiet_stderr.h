#pragma once
// Silences the process's stderr while it lives. The system's display and
// sound libraries print their own chatter while SDL probes them (ALSA lists
// every card it cannot find); SDL's error text already says what went wrong,
// in one line of ours. Use it only around such probes at start-up, while no
// other thread writes to stderr. Does nothing where stderr is not a file
// descriptor of ours to move (Windows, Android).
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
