/*
 * Asks for four numbers in words, checks each tap against them and runs the stored callback once
 * all have matched. A tap goes from the keypad to key, which redraws for the next number, ends the
 * try through fail, or clears the counts, closes and calls back. Failed tries and shuts are
 * written to the preferences as they happen and read back in awake, so a running shut carries over
 * to the next launch.
 */
#include "platform/ads/parental_gate.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

#include "platform/ads/detail/overlay.h"
#include "platform/core/log.h"
#include "platform/core/os_random.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace eng {

namespace {
using namespace overlay;

// Above the adverts and the rate popup.
constexpr int kOrder = 980;
constexpr Color kKey{0.94f, 0.63f, 0.29f, 1};

// The card, and the keypad of three rows of three in its lower half.
constexpr Vec4 kCard{180, 50, 600, 540};
constexpr float kKeyW = 110, kKeyH = 84, kKeyGap = 14;

// Key 1 is top left and key 9 bottom right. Key 5 has col 1 and row 1: x = 301 + 124 = 425 and y =
// 350 - 84 - 98 = 168.
Vec4 key_rect(int number) {
    int col = (number - 1) % 3, row = (number - 1) / 3;
    float left = kScreenW / 2 - (3 * kKeyW + 2 * kKeyGap) / 2;
    float top = 350;  // the first row's top edge
    return {left + col * (kKeyW + kKeyGap), top - kKeyH - row * (kKeyH + kKeyGap), kKeyW, kKeyH};
}

// More shuts than this all last the longest rest; the count stops growing.
constexpr int kMostShuts = 64;

// One of n, from the source this run uses.
int pick(int n) {
    return ParentalGate::numbers_from_seed ? random::range(0, n) : int(os_random_below(uint64_t(n)));
}

Prefs& prefs() { return Engine::current().prefs(); }

// The device's clock, counted from the stored clock's start.
int64_t clock_now() {
    using namespace std::chrono;
    int64_t since_1970 = ParentalGate::wall_clock
                             ? ParentalGate::wall_clock()
                             : duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    return since_1970 - ParentalGate::kClockEpoch;
}

// Shows the numbers tapped so far and a blank for each one left: 7, 2, 9, 4 with two entered gives
// "7   2   _   _".
std::string entered_line(const std::vector<int>& answer, size_t entered) {
    std::string s;
    for (size_t i = 0; i < answer.size(); ++i) {
        if (i) s += "   ";
        s += i < entered ? std::to_string(answer[i]) : "_";
    }
    return s;
}
}  // namespace

std::string numbers_in_words(const std::vector<int>& numbers) {
    static const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::string s;
    for (int n : numbers) {
        if (!s.empty()) s += ", ";
        // The clamp keeps the index inside the table, so a number above 9 reads as "nine".
        s += words[std::clamp(n, 0, 9)];
    }
    return s;
}

void ParentalGate::describe(Describer<ParentalGate>&) {}

ParentalGate& ParentalGate::instance() {
    if (!instance_) instance_ = &layer("ParentalGate").add<ParentalGate>();
    return *instance_;
}

void ParentalGate::awake() {
    // Only the component that claims the single slot loads the stored counts.
    if (claim_single(*this, instance_)) restore();
}

double ParentalGate::rest_seconds(int shuts) {
    // No earlier shuts gives 60 seconds, one gives 120, five give 1920, and from six on (3840) the
    // longest rest applies. Limiting the exponent to 16 therefore changes no result and only keeps
    // the power small.
    return std::min(kFirstRestSeconds * std::pow(2.0, std::clamp(shuts, 0, 16)), kLongestRestSeconds);
}

void ParentalGate::on_destroy() { release_single(*this, instance_); }

void ParentalGate::update() {
    if (showing() && Engine::current().take_back(object())) close();
}

void ParentalGate::ask(std::function<void()> passed) { instance().open(std::move(passed)); }

bool ParentalGate::showing() const { return shown(object(), "GateCard"); }

bool ParentalGate::resting() const { return time::real() < rest_until_; }

// Numbers are drawn only while the card is hidden, so closing and asking again brings a new
// question and starts the entry over.
void ParentalGate::open(std::function<void()> passed) {
    passed_ = std::move(passed);
    if (!showing()) {
        // Four different numbers, so the words never say one twice.
        std::vector<int> pool{1, 2, 3, 4, 5, 6, 7, 8, 9};
        answer_.clear();
        for (int i = 0; i < kNumbers; ++i) {
            int at = pick(int(pool.size()));
            answer_.push_back(pool[size_t(at)]);
            pool.erase(pool.begin() + at);
        }
        entered_ = 0;
    }
    draw();
    Engine::current().cover(object(), false);
}

void ParentalGate::draw() {
    SceneObject& card = element(object(), "GateCard");
    bool rest = resting();
    // The handlers on this card are bound only when their buttons are first made, so they hold no
    // state of one question and reach the gate through instance_ when tapped.
    dialog(card, "Gate", kCard, kOrder, [] {
        if (instance_) instance_->close();
    });
    text(card, "GateTitle", {kCard.x + 20, 500, kCard.z - 130, 70}, "For grown-ups", 40, kCocoa, kOrder + 2);
    std::string line = rest ? "Please ask a grown-up, and try again a little later."
                            : "Tap " + numbers_in_words(answer_) + ".";
    text(card, "GateQuestion", {kCard.x + 20, 420, kCard.z - 40, 70}, line, 30, kCocoa, kOrder + 2);
    text(card, "GateEntered", {kCard.x + 20, 360, kCard.z - 40, 54}, rest ? "" : entered_line(answer_, entered_), 36,
         kCocoa, kOrder + 2);
    for (int n = 1; n <= 9; ++n) {
        UiButton& b = button(card, "GateKey" + std::to_string(n), key_rect(n), std::to_string(n), 40, kKey, kOrder + 3,
                             [n] {
                                 if (instance_) instance_->key(n);
                             });
        // Set on every draw, in both directions: keys hidden during a rest have to come back with
        // the first question after it.
        b.object().set_active(!rest);
    }
    card.set_active(true);
}

void ParentalGate::key(int number) {
    // The bounds test also protects the index on the next line, since answer_ is empty until a
    // question has been drawn.
    if (!showing() || resting() || entered_ >= answer_.size()) return;
    if (answer_[entered_] != number) return fail();
    if (++entered_ < answer_.size()) return draw();
    forget();
    // Moved out first because close empties passed_. The callback runs last, when the gate is
    // hidden and its state cleared, so it may ask again without being undone here.
    std::function<void()> passed = std::move(passed_);
    close();
    log::info("parental gate: passed");
    if (passed) guarded(this, "parental gate passed", passed);
}

void ParentalGate::fail() {
    log::info("parental gate: not passed");
    if (++failed_tries_ >= kTriesBeforeRest) {
        failed_tries_ = 0;
        // The length is taken before the count goes up, so the first shut uses rest_seconds(0), 60
        // seconds, and the second 120. The count must be raised before store_shut, which writes
        // rests_ as well.
        double rest = rest_seconds(rests_);
        rests_ = std::min(rests_ + 1, kMostShuts);
        rest_until_ = time::real() + rest;
        store_shut(rest);
    }
    store_tries();
    close();
}

// Within a run the shut is timed by the platform clock, which never jumps;
// only what outlives the run goes by the device's clock.
void ParentalGate::restore() {
    Prefs& p = prefs();
    // At most two failed tries are taken over, so a stored value out of range still leaves one try
    // before the next shut.
    failed_tries_ = std::clamp(p.get_int(kFailuresKey), 0, kTriesBeforeRest - 1);
    rests_ = std::clamp(p.get_int(kShutsKey), 0, kMostShuts);
    if (rests_ == 0 || !p.has_key(kShutUntilKey)) return;
    double left = double(int64_t(p.get_int(kShutUntilKey)) - clock_now());
    // rests_ already counts the shut being restored, hence the minus one: with two shuts stored,
    // the last was 120 seconds long, and a remainder of 500 is cut to 120.
    double length = rest_seconds(rests_ - 1);
    if (left > length) {
        // The clock was set back since: the shut goes on for its own length
        // from now, and is stored so again.
        left = length;
        store_shut(left);
    }
    // If the stored end has passed, rest_until_ stays as it is and the gate can be answered, but
    // rests_ is kept, so the next shut is still longer.
    if (left > 0) rest_until_ = time::real() + left;
}

void ParentalGate::store_tries() { prefs().set_int(kFailuresKey, failed_tries_); }

void ParentalGate::store_shut(double seconds) {
    // Rounded up to whole seconds so that storing never shortens the shut, then limited to what
    // the preference's int can hold.
    int64_t until = clock_now() + int64_t(std::ceil(seconds));
    prefs().set_int(kShutUntilKey, int(std::clamp<int64_t>(until, INT_MIN, INT_MAX)));
    prefs().set_int(kShutsKey, rests_);
}

// After a pass the next shut is a first one again, 60 seconds long.
void ParentalGate::forget() {
    failed_tries_ = 0;
    rests_ = 0;
    rest_until_ = 0;
    for (const char* key : {kFailuresKey, kShutsKey, kShutUntilKey})
        if (prefs().has_key(key)) prefs().delete_key(key);
}

// Drops the callback, so a gate closed by its button, the back key or a wrong number never runs
// it. Only the card is hidden; the component stays with its counts, and closing by hand is not a
// failed try.
void ParentalGate::close() {
    passed_ = {};
    set_shown(object(), "GateCard", false);
    Engine::current().uncover(object());
}

}  // namespace eng
