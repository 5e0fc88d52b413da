#pragma once
// Steps the heating-seeds controller, tools and wheel share.
#include "platform/core/scene_object.h"

// The camera's local x, linear, after `delay` seconds.
void pan_camera(float x, float speed, float delay = 0);

// Hint i of "H_indicators": 0 shows the stove button, 1 where the full
// pot pours, 2 where a filled tray goes.
eng::SceneObject& hint(size_t i);

// The stove is due: its hint shows and its button is on and pulses, like
// every tap target that is due.
void stove_is_due();
// And pressed: the hint hides, the button is off and stops pulsing.
void stove_pressed();
