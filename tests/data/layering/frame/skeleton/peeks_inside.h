#pragma once
#include "platform/physics/detail/body_set.h"
