#pragma once
// While a monkey's run lasts, a crash (a fatal signal) or a sanitizer's
// report is followed on stderr by where the run was (where_note.h).

namespace eng::monkey_detail {

/// Names the event under way in crash reports from its making to its end.
class CrashNote {
public:
    CrashNote();
    ~CrashNote();
    CrashNote(const CrashNote&) = delete;
    CrashNote& operator=(const CrashNote&) = delete;

private:
    void (*previous_[5])(int) = {};  // the handlers of kSignals it replaced
};

}  // namespace eng::monkey_detail
