#pragma once
#include "frame/skeleton/tap_button.h"
#include "interaction/drag/draggable_tool.h"
#include "platform/core/math.h"
