#pragma once

#include "frame/skeleton/celebration.h"
#include "levels/field/farming/farming_obj.h"
