/*
 * Plays a seeded random run: picks events, carries them out as driver commands and turns whatever
 * goes wrong into one fault text. `run` first probes the build list, then starts listening for
 * error lines, loads the start scene and hands over to `play_events`. A command given to `act` is
 * traced, run and followed by `after_command`, which looks at what it left behind: a logged error,
 * a new scene or a quit. Stop ends the whole run, while Relaunched ends just the current event.
 */
#include "platform/driver/monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/driver/detail/crash_note.h"
#include "platform/driver/detail/monkey_play.h"
#include "platform/driver/detail/watchdog.h"
#include "platform/driver/detail/where_note.h"
#include "platform/driver/driver.h"
#include "platform/driver/script_runner.h"
#include "platform/engine/engine.h"

namespace eng {

namespace monkey_detail {

namespace {

// The error lines a run may write without being at fault, and why.
// "{scene}" stands for each scene of the build list that did not load at
// the start of the run.
struct ExpectedError {
    const char* pattern;
    const char* why;
};
constexpr ExpectedError kExpectedErrors[] = {
    {"cannot load scene \"{scene}\":", "the game leads on to a scene of the build list not built yet"},
};

}  // namespace

// --- carrying out commands

void Monkey::act(Command c) {
    // Flushed line by line: a crash or a hang must not lose the last ones.
    if (opt_.trace) *opt_.trace << format_command(c) << std::endl;
    try {
        run_command(d_, c);
    } catch (const std::exception& e) {
        // A driver exception becomes a Stop, so `run` can report it with the seed, the event and
        // the command as a script would write it.
        throw Stop{"the driver could not carry out `" + format_command(c) + "`: " + e.what()};
    }
    // Kept outside the try, so that what it throws is not taken for a command the driver failed to
    // carry out.
    after_command(c);
}

void Monkey::after_command(const Command& c) {
    // The log sink only stores the line; the Stop is thrown here, once the command has returned.
    // This comes before scene_ is updated, so the fault names the scene recorded before the
    // command.
    if (!unexpected_.empty()) throw Stop{"unexpected error: " + unexpected_};
    Scene* s = d_.engine().scenes().current();
    std::string now = s ? s->name() : "";
    if (now != scene_) {
        // A scene command is the monkey's own switch; changes that other commands bring about
        // count as the game's.
        if (c.op != Op::Scene) ++scene_changes_;
        scene_ = now;
        if (std::find(seen_.begin(), seen_.end(), now) == seen_.end()) seen_.push_back(now);
    }
    // A quit ends the app; the child starts it again.
    auto& platform = d_.engine().platform();
    if (platform.quit_requested) {
        // Cleared before the load, or a later check would see the same quit again.
        platform.quit_requested = false;
        ++quits_;
        load(playable_.front());
        // Leaves the event at once, since its remaining commands were meant for the scene that was
        // quit; `play_events` goes on with the next one.
        throw Relaunched{};
    }
}

// --- the run

// Every scene of the build list is loaded once; those that do not load are
// left out of the run, noted once, and their load errors are expected.
void Monkey::probe_scenes() {
    for (const std::string& name : d_.engine().scenes().build_list()) {
        try {
            d_.load_scene(name);
            // Keeps build list order: the front is the default start and the scene loaded after a
            // quit.
            playable_.push_back(name);
            if (opt_.trace) *opt_.trace << "scene " << quote(name) << '\n';
        } catch (const std::exception& e) {
            left_out_.push_back(name);
            if (opt_.notes) *opt_.notes << "monkey: scene " << quote(name) << " left out: " << e.what() << '\n';
            if (opt_.trace) *opt_.trace << "# scene " << quote(name) << " does not load\n";
        }
    }
    for (const ExpectedError& e : kExpectedErrors) {
        std::string pattern = e.pattern;
        // The placeholder is 7 characters long. With a scene Road left out, the pattern becomes
        // `cannot load scene "Road":`; with none left out it adds nothing.
        size_t at = pattern.find("{scene}");
        if (at == std::string::npos) {
            expected_.push_back(pattern);
            continue;
        }
        for (const std::string& name : left_out_)
            expected_.push_back(pattern.substr(0, at) + name + pattern.substr(at + 7));
    }
}

std::string Monkey::where() const {
    return "monkey: seed " + std::to_string(opt_.seed) + ", event " + std::to_string(event_) + " (" + kind_ +
           " in " + quote(scene_) + ")";
}

void Monkey::mark_event(long n, const char* kind) {
    event_ = n;
    kind_ = kind;
    // Must follow the two assignments, as where() is built from them.
    note_where(where());
    if (opt_.trace) *opt_.trace << "# event " << n << ": " << kind << '\n';
}

MonkeyOutcome Monkey::run() {
    CrashNote crash_note;
    Watchdog watchdog(opt_.hang_seconds);
    watchdog_ = &watchdog;
    if (opt_.trace)
        *opt_.trace << "# The monkey's run with seed " << opt_.seed << "; it replays with\n"
                    << "#   cocoa-road --headless --seed " << opt_.seed << " --script THIS_FILE\n";
    // Runs before the sink is added, so load errors met while probing are not held against the
    // run.
    probe_scenes();
    std::string fault;
    struct Sink {
        int id;
        ~Sink() { log::remove_sink(id); }
    } sink{log::add_sink([this](const LogLine& line) {
        // The first unexpected error is the one kept. An expected line is matched by its opening
        // text, so the reason after the colon may vary.
        if (line.level != LogLevel::Error || !unexpected_.empty()) return;
        for (const std::string& e : expected_)
            if (line.text.compare(0, e.size(), e) == 0) return;
        unexpected_ = line.text;
    })};
    try {
        // A build position becomes a scene name here, so that it can be looked up in playable_. A
        // position past the list throws, and the last catch reports it.
        std::string start = opt_.start.empty() || playable_.empty() ? "" : scene_name(d_.engine(), opt_.start);
        if (start.empty() && !playable_.empty()) start = playable_.front();
        if (playable_.empty())
            fault = "monkey: no scene of the build list loads";
        else if (std::find(playable_.begin(), playable_.end(), start) == playable_.end())
            fault = "monkey: the start scene " + quote(start) + " does not load";
        if (fault.empty()) {
            mark_event(0, "start");
            load(start);
            play_events();
        }
    } catch (const Stop& stop) {
        fault = where() + ": " + stop.why + "\n(--monkey " + std::to_string(event_) + " --seed " +
                std::to_string(opt_.seed) + " plays the same events up to here; --monkey-trace FILE writes them " +
                "as a play script)";
    } catch (const std::exception& e) {
        fault = where() + ": " + e.what();
    }

    MonkeyOutcome out;
    out.ok = fault.empty();
    out.events = event_;
    out.game_seconds = d_.game_time();
    out.scenes = seen_;
    out.left_out = left_out_;
    out.scene_changes = scene_changes_;
    out.fault = fault;
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", out.game_seconds);
    std::string scenes;
    for (const std::string& name : seen_) scenes += (scenes.empty() ? "" : ", ") + name;
    out.summary = "monkey: seed " + std::to_string(opt_.seed) + ": " + std::to_string(event_) + " events, " + time +
                  " s of game time, " + std::to_string(scene_changes_) + " scene changes through play, " +
                  std::to_string(quits_) + (quits_ == 1 ? " quit" : " quits") + ", scenes " + scenes +
                  (out.ok ? ", ok" : ", FAULT");
    return out;
}

void Monkey::play_events() {
    int total = 0;
    for (const EventKind& k : kEvents) total += k.weight;
    for (long n = 1; n <= opt_.events; ++n) {
        int roll = int(dice_.below(size_t(total)));
        // Takes weights off the roll until it falls inside a kind: with weights 5 and 3, a roll of
        // 6 leaves 1 after the first and chooses the second. The roll must be below the total, or
        // the walk would run off the table.
        const EventKind* kind = kEvents.data();
        while (roll >= kind->weight) roll -= (kind++)->weight;
        mark_event(n, kind->name);
        watchdog_->next_event();
        try {
            (this->*kind->play)();
            // The length is drawn only when there is a pause. Adding, dropping or reordering a
            // draw changes the events that follow for the same seed.
            if (dice_.chance(0.5)) wait(dice_.real(0, 0.4));
        } catch (const Relaunched&) {
        }
    }
}

}  // namespace monkey_detail

MonkeyOutcome run_monkey(PlayDriver& driver, const MonkeyOptions& options) {
    return monkey_detail::Monkey(driver, options).run();
}

}  // namespace eng
