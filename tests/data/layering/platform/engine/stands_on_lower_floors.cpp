#include "platform/engine/engine.h"

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
