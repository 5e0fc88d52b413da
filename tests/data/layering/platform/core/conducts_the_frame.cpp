#include "platform/core/scene.h"
#include "platform/engine/engine.h"
