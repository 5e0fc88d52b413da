#pragma once
// The menu's tap buttons, switched together by the menu, the policy panel
// and the exit dialog: a switched-off button sees no taps at all.
#include <initializer_list>

namespace menu_buttons {

// Switches the tap button of each named object on or off; a name no object
// has fails the step (and the rest of it), as any missing scene object does.
void switch_taps(std::initializer_list<const char*> names, bool on);

// Starts the advertising manager once a consent answer is known. A scene
// without a manager (a test stage, a scene started on its own) has nothing
// to start and the caller's step goes on.
void start_advertising();

}  // namespace menu_buttons
