#pragma once
#include <SDL.h>
#include "levels/field/register.h"
