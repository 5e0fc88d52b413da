#pragma once
// Names of preference keys the game reserves; nothing is stored under them.
struct AppConstants {
    static constexpr const char* IS_FIRST_TIME = "IS_FIRST_TIME";
    static constexpr const char* CHECK_LEVEL_1_LOCKED = "LEVEL_1_LOCKED";
    static constexpr const char* CHECK_LEVEL_2_LOCKED = "LEVEL_2_LOCKED";
    static constexpr const char* CHECK_LEVEL_3_LOCKED = "LEVEL_3_LOCKED";
    static constexpr const char* CHECK_LEVEL_4_LOCKED = "LEVEL_4_LOCKED";
};
