#pragma once
// Where a monkey's run is, for whoever reports a crash or a hang: noted at
// the start of each event, read by the watchdog's thread and by a crash
// handler.
#include <string>

namespace eng::monkey_detail {

/// Notes where the run is now ("monkey: seed S, event E (KIND in SCENE)").
void note_where(const std::string& where);
/// Writes the note and then `what` to stderr with write(2) alone, taking no lock: for a crash handler.
void say_where(const char* what);
/// The same from another thread, once no event is writing the note.
void say_where_locked(const char* what);

}  // namespace eng::monkey_detail
