/*
 * Callbacks and named methods report through note, which adds a tagged entry to a journal lent by
 * the test, while describe opens the fields and methods to access by name. Tests read the journal
 * for order and the plain fields for results.
 */
#pragma once
// A test component that records what the engine calls on it.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"

namespace test {

struct Probe : eng::Component {
    // Not owned. While it is null nothing is recorded, and a test that sets it must clear it
    // before its vector goes.
    static std::vector<std::string>* journal;  // shared, so order across probes shows
    std::string tag_in_journal = "p";
    int count = 0;
    int last_arg = 0;
    bool throw_in_update = false;
    eng::ObjectRef other;
    std::vector<int> numbers;

    static void describe(eng::Describer<Probe>& d) {
        d.field("count", &Probe::count);
        d.field("other", &Probe::other);
        d.field("numbers", &Probe::numbers);
        // The registered name differs from the member's: by name this field is "label".
        d.field("label", &Probe::tag_in_journal);
        d.method("Ping", &Probe::Ping);
        d.method("PingWith", &Probe::PingWith);
        d.method("Slow", &Probe::Slow);
        d.method("SlowWith", &Probe::SlowWith);
    }
    void note(const std::string& what) {
        if (journal) journal->push_back(tag_in_journal + ":" + what);
    }
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        // Thrown after the note, so a failing update still shows in the journal.
        if (throw_in_update) throw eng::SceneError("boom");
    }
    void on_destroy() override { note("destroy"); }

    void Ping() {
        ++count;
        note("Ping");
    }
    void PingWith(int i) {
        last_arg = i;
        note("PingWith " + std::to_string(i));
    }
    eng::Routine Slow() {
        note("Slow begins");
        co_await eng::wait(0.5);
        note("Slow ends");
    }
    eng::Routine SlowWith(int i) {
        // The argument is held by value, so it outlasts the wait.
        co_await eng::wait(0);
        last_arg = i;
        note("SlowWith " + std::to_string(i));
    }
};

void register_probe();

}  // namespace test
