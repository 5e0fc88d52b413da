/*
 * Registering the two script-visible fields takes their addresses, so it already builds the shared
 * record.
 */
#include "frame/state/game_manager.h"

GameManager& GameManager::Instance() {
    static GameManager record;
    return record;
}

void GameManager::describe(eng::Describer<GameManager>& d) {
    d.static_field("Select_Packet", &Instance().Select_Packet);
    d.static_field("b_ExitDialogEnable", &Instance().b_ExitDialogEnable);
}
