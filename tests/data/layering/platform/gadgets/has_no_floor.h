#pragma once
#include "platform/core/math.h"
