#include "frame/game_types.h"

#include "platform/message/registry.h"

void register_game_types() {
    [[maybe_unused]] auto& r = eng::Registry::instance();
}
