/*
 * Holds the shared record as a function-local static, built by the first call.
 */
#include "frame/state/game_manager.h"

GameManager& GameManager::Instance() {
    static GameManager record;
    return record;
}
