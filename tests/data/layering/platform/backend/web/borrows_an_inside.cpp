#include "platform/backend/sdl/sdl_app.h"
#include "platform/backend/sdl/detail/texture_cache.h"
