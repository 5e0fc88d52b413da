#pragma once
// Assist mode, for the smallest hands: a grown-up switches it on in the
// title's grown-ups' corner, and every task can then be done with taps
// alone (a tool is tapped and then its place, a sheet is tapped to rub it,
// a wheel to turn it). It is the stored preference "AssistMode" (1 on, any
// other value or none off), read each time it is asked, so a change holds
// at once and on every later launch.
namespace assist_mode {

inline constexpr const char* kKey = "AssistMode";

bool on();
void set(bool on);

}  // namespace assist_mode
