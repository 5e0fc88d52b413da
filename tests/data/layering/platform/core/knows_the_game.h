#pragma once
#include "platform/core/math.h"
#include "frame/skeleton/tap_button.h"
