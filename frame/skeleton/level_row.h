#pragma once
// What one level controller is made of, as data: its row, written beside
// the controller in its level's folder (kFarmingRow in farming_obj.h). The
// controller base (level_controller.h) reads the row; what a level does
// beyond it is its own code.
#include <optional>

// When the controller forces the main camera's aspect ratio to 1.5.
enum class Aspect { StartAndEveryFrame, EveryFrameOnly, StartOnly, Never };

// The order of the Next-button reveal's four steps.
enum class RevealOrder {
    CheerSlideBurst,           // task cheer, slide, celebration burst
    SlideParticlesCheerSound,  // slide, the burst's particles, cheer, then "ParSound"
};

// Where the Next button slides to once the level is complete.
struct Reveal {
    float x, y, delay;
    bool stops_fire_sound = false;  // "FireSound" is silenced first
    RevealOrder order = RevealOrder::CheerSlideBurst;
};

struct LevelRow {
    const char* tool = nullptr;       // what Adding attaches to the new entry; none: no task chain
    const char* highlight = nullptr;  // the pulse attached with it
    Aspect aspect = Aspect::StartOnly;
    std::optional<Reveal> reveal = std::nullopt;  // none: the level shows no Next button
    const char* bar_log = nullptr;    // written every frame the start bar grows
};
