#pragma once
#include "tests/support/stage.h"
