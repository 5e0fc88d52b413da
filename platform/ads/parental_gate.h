#pragma once
// The gate in front of every way out of the game. A grown-up reads one line
// and taps four numbers in that order on a keypad of 1 to 9; the numbers are
// written in words ("seven, two, nine, four"), so a child who cannot read
// yet has nothing to go by. One wrong number ends the try. Three failed
// tries in a row shut the gate for a minute, and each further shut doubles
// that, so random tapping (one try in 9^4 = 6561 passes) gets nowhere.
// A grown-up passes in a few seconds.
//
// The numbers come from the operating system's random source, so no two
// launches ask the same and a child who copied a grown-up's taps once has
// learnt nothing; only a run given a seed on its command line draws them
// from the game's seeded generator, so a script can type its answer. The
// failed tries and the shut are kept in the preferences, so closing and
// opening the game again does not lift them:
//
//   "ParentalGate.Failures"   failed tries since the last shut or pass
//   "ParentalGate.Shuts"      shuts since the last pass (each one doubles)
//   "ParentalGate.ShutUntil"  when the last shut ends, by the device's
//                             clock, in seconds since 2025-01-01 UTC
//
// A device clock set back after a shut cannot make it last longer than its
// own length; one set forward ends it early.
//
// The gate is a layer of its own ("ParentalGate", kept across loads) that
// covers the game while it shows: "GateQuestion", "GateEntered", the keys
// "GateKey1" .. "GateKey9" and the big close button "GateClose".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace eng {

/// The grown-ups' gate: four numbers written in words, tapped on a keypad.
class ParentalGate : public Component {
public:
    static constexpr int kNumbers = 4;
    static constexpr int kTriesBeforeRest = 3;
    static constexpr double kFirstRestSeconds = 60;
    static constexpr double kLongestRestSeconds = 3600;
    static constexpr const char* kFailuresKey = "ParentalGate.Failures";
    static constexpr const char* kShutsKey = "ParentalGate.Shuts";
    static constexpr const char* kShutUntilKey = "ParentalGate.ShutUntil";
    // 2025-01-01 00:00 UTC in seconds since 1970: the stored clock starts
    // there, so it fits the store's 32-bit integers until 2093.
    static constexpr int64_t kClockEpoch = 1735689600;

    // The numbers come from the game's seeded generator instead of the
    // operating system (a seed was given on the command line, or the
    // monkey plays).
    static inline bool numbers_from_seed = false;
    /// The device's clock in seconds since 1970; tests set their own.
    static inline std::function<int64_t()> wall_clock;
    /// How long the shut after `shuts` earlier ones lasts.
    static double rest_seconds(int shuts);

    // Shows the gate; `passed` runs once, if a grown-up answers it. Asked
    // again while it shows, the gate keeps its question and takes the newer
    // callback. While it rests it shows only a line saying so.
    /// Shows the gate; `passed` runs once, if a grown-up answers it.
    static void ask(std::function<void()> passed);
    /// The gate, if one exists.
    static ParentalGate* current() { return instance_; }

    /// The gate is on screen.
    bool showing() const;
    /// It is shut after failed tries.
    bool resting() const;
    /// The numbers to tap, in order (what the words say).
    const std::vector<int>& answer() const { return answer_; }

    void awake() override;
    /// The back key closes the gate, as its close button does.
    void update() override;
    void on_destroy() override;
    static void describe(Describer<ParentalGate>& d);

private:
    static ParentalGate& instance();
    void open(std::function<void()> passed);
    void key(int number);
    void close();
    void fail();
    void draw();
    /// What a closed game left in the preferences, and keeping it there.
    void restore();
    void store_tries();
    void store_shut(double seconds);
    void forget();

    static inline ParentalGate* instance_ = nullptr;
    std::function<void()> passed_;
    std::vector<int> answer_;
    size_t entered_ = 0;
    int failed_tries_ = 0;
    int rests_ = 0;  // shuts since the last pass
    double rest_until_ = 0;  // on the platform clock
};

/// The words a grown-up reads: "seven, two, nine, four".
std::string numbers_in_words(const std::vector<int>& numbers);

}  // namespace eng
