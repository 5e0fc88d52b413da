#pragma once
#include "platform/core/math.h"
#include <vector>
