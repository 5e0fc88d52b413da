#include "platform/ads/parental_gate.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/overlay.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"
#include "platform/core/time.h"

namespace eng {

namespace {
using namespace overlay;

// Above the adverts and the rate popup.
constexpr int kOrder = 980;
constexpr Color kKey{0.94f, 0.63f, 0.29f, 1};

// The card, and the keypad of three rows of three in its lower half.
constexpr Vec4 kCard{180, 50, 600, 540};
constexpr float kKeyW = 110, kKeyH = 84, kKeyGap = 14;

Vec4 key_rect(int number) {
    int col = (number - 1) % 3, row = (number - 1) / 3;
    float left = kScreenW / 2 - (3 * kKeyW + 2 * kKeyGap) / 2;
    float top = 350;  // the first row's top edge
    return {left + col * (kKeyW + kKeyGap), top - kKeyH - row * (kKeyH + kKeyGap), kKeyW, kKeyH};
}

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
        s += words[std::clamp(n, 0, 9)];
    }
    return s;
}

void ParentalGate::describe(Describer<ParentalGate>&) {}

ParentalGate& ParentalGate::instance() {
    if (!instance_) instance_ = &layer("ParentalGate").add<ParentalGate>();
    return *instance_;
}

void ParentalGate::awake() { claim_single(*this, instance_); }

void ParentalGate::on_destroy() { release_single(*this, instance_); }

void ParentalGate::update() {
    if (showing() && Engine::current().take_back(object())) close();
}

void ParentalGate::ask(std::function<void()> passed) { instance().open(std::move(passed)); }

bool ParentalGate::showing() const { return shown(object(), "GateCard"); }

bool ParentalGate::resting() const { return time::real() < rest_until_; }

void ParentalGate::open(std::function<void()> passed) {
    passed_ = std::move(passed);
    if (!showing()) {
        // Four different numbers, so the words never say one twice.
        std::vector<int> pool{1, 2, 3, 4, 5, 6, 7, 8, 9};
        answer_.clear();
        for (int i = 0; i < kNumbers; ++i) {
            int at = random::range(0, int(pool.size()));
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
        b.object().set_active(!rest);
    }
    card.set_active(true);
}

void ParentalGate::key(int number) {
    if (!showing() || resting() || entered_ >= answer_.size()) return;
    if (answer_[entered_] != number) return fail();
    if (++entered_ < answer_.size()) return draw();
    failed_tries_ = 0;
    rests_ = 0;
    std::function<void()> passed = std::move(passed_);
    close();
    log::info("parental gate: passed");
    if (passed) guarded(this, "parental gate passed", passed);
}

void ParentalGate::fail() {
    log::info("parental gate: not passed");
    if (++failed_tries_ >= kTriesBeforeRest) {
        failed_tries_ = 0;
        double rest = std::min(kFirstRestSeconds * std::pow(2.0, rests_++), kLongestRestSeconds);
        rest_until_ = time::real() + rest;
    }
    close();
}

void ParentalGate::close() {
    passed_ = {};
    set_shown(object(), "GateCard", false);
    Engine::current().uncover(object());
}

}  // namespace eng
