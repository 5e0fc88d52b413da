#pragma once
// What the game is waiting for in a scene, for the monkey: the gesture of
// every component that guides the child (a tool to its place, a wheel to
// turn, a surface to rub).
#include <vector>

#include "platform/driver/monkey.h"

std::vector<eng::MonkeyAim> guided_aims(eng::Scene& scene);
