/*
 * Turns play script text into commands and commands back into text. `parse_script` goes line by
 * line; `parse_line` splits a line into tokens, and the first word picks a reader from kCommands
 * that pulls the remaining words through a Cursor. Readers report a mistake by throwing Bad, which
 * `parse_line` turns into an error string, so one wrong line does not stop the others from being
 * read. Rules that span lines are checked at the end, over the whole command list.
 * `format_command` goes the other way and writes the forms the readers take.
 */
#include "platform/driver/script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <sstream>

#include "platform/ads/ad_types.h"
#include "platform/driver/detail/tokens.h"

namespace eng {

namespace {

using Op = Command::Op;

// A move or drag without `in SECONDS` takes this long: slow enough for a
// tool's drag steps to see the pointer travel.
constexpr double kDefaultMotion = 0.5;
// A flick without `in SECONDS`: a quick hand, a few frames at 60 Hz.
constexpr double kDefaultFlick = 0.05;

// What a script may ask for: an hour is longer than any play of a level, and
// numbers within a million keep every frame count, float and pointer
// position exact.
constexpr double kMaxSeconds = 3600;    // wait, in, for, within
constexpr double kMaxMagnitude = 1e6;   // points, degrees, tolerances, orders, expected values
constexpr int kMaxFinger = 31;          // finger ids 0..31

// Thrown by the readers and caught in `parse_line`. It is not a std::exception, so a reader called
// from elsewhere needs its own catch.
struct Bad {
    std::string message;
};

// A limit in an error message, in full: 1000000, not 1e+06.
std::string full_number(double v) {
    char buf[32];
    // Ten digits also show the int limits in full, such as 2147483647, which `integer` passes down
    // as bounds.
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// Walks the words of one line; every reader throws Bad with a message that
// names what was wanted.
class Cursor {
public:
    Cursor(const std::string& line, std::vector<Token> tokens)
        : line_(line), tokens_(std::move(tokens)), end_(tokens_.size()) {}

    bool done() const { return at_ >= end_; }
    // Hides the words from `end` on from the readers. size() and token() still see the whole line,
    // which `read_until` relies on.
    void limit(size_t end) { end_ = end; }
    size_t size() const { return tokens_.size(); }
    const Token& token(size_t i) const { return tokens_[i]; }

    // A bare keyword here (quoted words are always names).
    bool at_word(const char* w) const { return !done() && !tokens_[at_].quoted && tokens_[at_].text == w; }
    bool one_quoted_left() const { return at_ + 1 == end_ && tokens_[at_].quoted; }
    // Looks ahead without moving on, so a reader can choose between a point and an object name
    // before it takes any word.
    bool numbers_ahead(size_t count) const {
        double v;
        for (size_t i = 0; i < count; ++i)
            if (at_ + i >= end_ || !token_number(tokens_[at_ + i], v)) return false;
        return true;
    }

    std::string name(const char* what) {
        if (done()) throw Bad{"missing " + std::string(what)};
        return tokens_[at_++].text;
    }
    double number(const char* what, double lo = -kMaxMagnitude, double hi = kMaxMagnitude) {
        double v = any_number(what);
        // Written as a negated range test so that infinity, and NaN too, would be refused. The
        // word has been passed by now, hence at_ - 1 in the message.
        if (!(v >= lo && v <= hi))
            throw Bad{std::string(what) + " must be from " + full_number(lo) + " to " + full_number(hi) +
                      ", found " + quote(tokens_[at_ - 1].text)};
        return v;
    }
    double seconds(const char* what) {
        double v = any_number(what);
        if (v < 0) throw Bad{std::string(what) + " cannot be negative"};
        // The hour limit also turns away a number so large that it overflowed to infinity.
        if (!(v <= kMaxSeconds))
            throw Bad{std::string(what) + " must be at most " + full_number(kMaxSeconds) + ", found " +
                      quote(tokens_[at_ - 1].text)};
        return v;
    }
    int integer(const char* what, int lo, int hi) {
        double v = number(what, lo, hi);
        // The range was checked first, so the cast below cannot overflow. A double holds every int
        // exactly; 2.5 is refused here, while 3.0 passes as 3.
        if (v != std::floor(v)) throw Bad{std::string(what) + " must be a whole number, found " + format_number(v)};
        return int(v);
    }
    Vec2 point(const char* what) {
        float x = float(number(what));
        float y = float(number(what));
        return {x, y};
    }
    void word(const char* w) {
        // A quoted word does not count as the keyword. `drag A 3 4` ends here with: expected "to",
        // found "3".
        if (!at_word(w)) throw Bad{"expected \"" + std::string(w) + "\"" + (done() ? "" : ", found " + quote(tokens_[at_].text))};
        ++at_;
    }
    // Any plain decimal number, infinities of overflow included.
    double any_number(const char* what) {
        if (done()) throw Bad{"missing " + std::string(what)};
        double v;
        if (!token_number(tokens_[at_], v))
            throw Bad{std::string(what) + " must be a number, found " + quote(tokens_[at_].text)};
        // Moves on only after success, so the message above quotes the word that failed.
        ++at_;
        return v;
    }
    // Everything left as written: JSON values with spaces stay whole.
    std::string rest(const char* what) {
        if (done()) throw Bad{"missing " + std::string(what)};
        // Cuts the text out of the line itself by token offsets instead of joining words, which
        // would lose the original spacing. It stops at the current limit, not at the end of the
        // line.
        std::string s = line_.substr(tokens_[at_].begin, tokens_[end_ - 1].end - tokens_[at_].begin);
        at_ = end_;
        return s;
    }
    double optional_in(double fallback = kDefaultMotion) {
        // Without `in` no word is taken and the fallback holds; with it, the number is required.
        if (!at_word("in")) return fallback;
        ++at_;
        return seconds("seconds after \"in\"");
    }
    void finish() {
        // Words left over are an error, so `back now` is refused instead of running as `back`.
        if (!done()) throw Bad{"unexpected " + quote(tokens_[at_].text)};
    }

private:
    // A reference, not a copy: the line must outlive the cursor, as it does in `parse_line`.
    const std::string& line_;
    std::vector<Token> tokens_;
    size_t at_ = 0;
    // Must stay declared after tokens_, because the constructor sets it from the size of tokens_
    // and members are built in declaration order.
    size_t end_;
};

// Kinds that do not start with an object return from the first switch. The others take the object
// name, then a component, an order or the numbers their kind asks for. Words left over are for the
// caller to refuse through `finish`.
Condition read_condition(Cursor& in) {
    using K = Condition::Kind;
    Condition c;
    std::string keyword = in.name("condition");
    if (!condition_kind(keyword, c.kind)) throw Bad{"unknown condition " + quote(keyword)};
    switch (c.kind) {
        case K::Log:
        case K::NoLog:
            // "TEXT" as one quoted word, or bare words as written.
            c.subject = in.one_quoted_left() ? in.name("log text") : in.rest("log text");
            return c;
        case K::Static:
            c.subject = in.name("CLASS.FIELD");
            if (c.subject.find('.') == std::string::npos) throw Bad{"static needs CLASS.FIELD, found " + quote(c.subject)};
            c.value = in.rest("value");
            return c;
        case K::Pref:
            c.subject = in.name("pref key");
            // Read as a number and written again, so 1.0 is kept as "1".
            c.value = std::to_string(
                in.integer("pref value", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            return c;
        case K::NoPref:
        case K::Scene:
            c.subject = in.name(c.kind == K::Scene ? "scene" : "pref key");
            return c;
        default: break;
    }
    c.subject = in.name("object");
    switch (c.kind) {
        case K::Field:
            c.component = in.name("COMPONENT.FIELD");
            if (c.component.find('.') == std::string::npos)
                throw Bad{"field needs COMPONENT.FIELD, found " + quote(c.component)};
            c.value = in.rest("value");
            return c;
        case K::Has: case K::Lacks: case K::Enabled: case K::Disabled:
            c.component = in.name("component");
            return c;
        case K::Order:
            // The order travels in xy.x. A float holds whole numbers exactly up to 16777216, well
            // above the limit of a million.
            c.xy.x = float(in.integer("sorting order", -int(kMaxMagnitude), int(kMaxMagnitude)));
            return c;
        default: break;
    }
    bool tolerance = false;
    // Gives how many numbers the kind takes and sets `tolerance` when one more may follow. If that
    // one is left out, the tolerance keeps the value Condition starts with.
    int n = condition_numbers(c.kind, tolerance);
    if (n >= 1) c.xy.x = float(in.number("number"));
    if (n >= 2) c.xy.y = float(in.number("number"));
    if (tolerance && !in.done()) {
        c.tolerance = float(in.number("tolerance"));
        if (c.tolerance < 0) throw Bad{"tolerance cannot be negative"};
    }
    return c;
}

// "to X Y" or "to OBJECT": where a drag or a flick goes.
void read_target(Cursor& in, Command& c, Op to_point, Op to_object) {
    in.word("to");
    // Two numbers in a row make a point, anything else a name: `to 3 4` is a point, while in `to 3
    // in 2` the 3 is an object's name.
    if (in.numbers_ahead(2)) {
        c.op = to_point;
        c.point = in.point("world point");
    } else {
        c.op = to_object;
        c.target = in.name("target object");
    }
}

// `until CONDITION within SECONDS`: the condition may end in a free-form
// value, so `within` is taken from the end first.
void read_until(Cursor& in, Command& c) {
    size_t n = in.size();
    // The length test comes first, as n - 2 is unsigned and would wrap round for a shorter line.
    if (n < 3 || in.token(n - 2).quoted || in.token(n - 2).text != "within")
        throw Bad{"until needs \"within SECONDS\" at the end"};
    c.op = Op::Until;
    // In `until log ready within 5` there are five words, so the limit becomes 3 and the log text
    // ends at `ready`. Without it the text would swallow `within 5`.
    in.limit(n - 2);
    c.condition = read_condition(in);
    // Checked while the limit is still short, so a word too many in the condition is named as such
    // before `within` is read.
    in.finish();
    in.limit(n);
    in.word("within");
    c.seconds = in.seconds("seconds after \"within\"");
}

// `tap OBJECT` or `tap at X Y` (and the same for press).
void read_pointer(Cursor& in, Command& c, Op on_object, Op at_point) {
    // Only a bare `at` starts a point; `tap "at"` taps an object of that name.
    if (in.at_word("at")) {
        in.word("at");
        c.op = at_point;
        c.point = in.point("world point");
    } else {
        c.op = on_object;
        c.object = in.name("object");
    }
}

void read_move_to(Cursor& in, Command& c) {
    // Here `at` is optional and does not decide anything: `move-to 1 2` and `move-to at 1 2` give
    // the same command.
    if (in.at_word("at")) in.word("at");
    if (in.numbers_ahead(2)) {
        c.op = Op::MoveToPoint;
        c.point = in.point("world point");
    } else {
        c.op = Op::MoveTo;
        c.target = in.name("object");
    }
    c.seconds = in.optional_in();
}

void read_drag(Cursor& in, Command& c) {
    c.object = in.name("object");
    // `by` takes a vector relative to the object, whereas `to` names the place where it ends up.
    // Both keep the numbers in c.point, so the op alone tells them apart.
    if (in.at_word("by")) {
        in.word("by");
        c.op = Op::DragBy;
        c.point = in.point("world vector");
    } else {
        read_target(in, c, Op::DragToPoint, Op::DragTo);
    }
    c.seconds = in.optional_in();
}

void read_finger(Cursor& in, Command& c) {
    c.finger = in.integer("finger id", 0, kMaxFinger);
    std::string what = in.name("down, move or up");
    if (what == "down" || what == "move") {
        c.op = what == "down" ? Op::FingerDown : Op::FingerMove;
        c.point = in.point("world point");
        c.has_point = true;
    } else if (what == "up") {
        // The point is optional for a lift. has_point records whether it was given, since 0 0 is a
        // valid point and cannot stand for none.
        c.op = Op::FingerUp;
        if (!in.done()) {
            c.point = in.point("world point");
            c.has_point = true;
        }
    } else {
        throw Bad{"finger needs down, move or up, found " + quote(what)};
    }
}

// `set static CLASS.FIELD VALUE`: the only thing a script may set.
void read_set(Cursor& in, Command& c) {
    in.word("static");
    c.op = Op::SetStatic;
    c.object = in.name("CLASS.FIELD");
    if (c.object.find('.') == std::string::npos) throw Bad{"static needs CLASS.FIELD, found " + quote(c.object)};
    c.value = in.rest("value");
}

void read_pref(Cursor& in, Command& c) {
    c.op = Op::Pref;
    c.object = in.name("pref key");
    // Only a bare `none` is taken as the word; other values must be whole numbers in int range and
    // are stored as text.
    if (in.at_word("none"))
        c.target = in.name("pref value");
    else
        c.target =
            std::to_string(in.integer("pref value", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void read_ads_fill(Cursor& in, Command& c) {
    c.op = Op::AdsFill;
    c.target = in.name("always, never or alternate");
    AdFill fill;
    // The parsed value is dropped: the call only checks the word, and the command carries the word
    // itself.
    if (!parse_ad_fill(c.target, fill)) throw Bad{"ads-fill needs always, never or alternate, found " + quote(c.target)};
}

// Every command by its first word, with what reads the rest of its line.
struct CommandReader {
    const char* name;
    // A plain function pointer, which both the named readers and the lambdas without captures
    // convert to; this lets the table be constexpr.
    void (*read)(Cursor& in, Command& c);
};
// A new command needs an entry here and a case in `format_command`. A reader must take every word
// its command allows, since `read_command` refuses what is left.
constexpr CommandReader kCommands[] = {
    {"scene", [](Cursor& in, Command& c) { c.op = Op::Scene; c.target = in.name("scene name or build position"); }},
    {"wait", [](Cursor& in, Command& c) { c.op = Op::Wait; c.seconds = in.seconds("seconds"); }},
    {"until", read_until},
    {"expect", [](Cursor& in, Command& c) { c.op = Op::Expect; c.condition = read_condition(in); }},
    {"tap", [](Cursor& in, Command& c) { read_pointer(in, c, Op::Tap, Op::TapAt); }},
    {"press", [](Cursor& in, Command& c) { read_pointer(in, c, Op::Press, Op::PressAt); }},
    {"move-to", read_move_to},
    {"release", [](Cursor&, Command& c) { c.op = Op::Release; }},
    {"drag", read_drag},
    {"flick",
     [](Cursor& in, Command& c) {
         c.object = in.name("object");
         read_target(in, c, Op::FlickToPoint, Op::Flick);
         // Passes its own fallback, because the usual 0.5 s of a drag would be far too slow for a
         // flick.
         c.seconds = in.optional_in(kDefaultFlick);
     }},
    {"rub",
     [](Cursor& in, Command& c) {
         c.op = Op::Rub;
         c.object = in.name("object");
         in.word("for");
         c.seconds = in.seconds("seconds");
     }},
    {"turn",
     [](Cursor& in, Command& c) {
         c.op = Op::Turn;
         c.object = in.name("object");
         in.word("by");
         c.degrees = float(in.number("degrees"));
         c.seconds = in.optional_in();
     }},
    {"finger", read_finger},
    {"back", [](Cursor&, Command& c) { c.op = Op::Back; }},
    {"background", [](Cursor&, Command& c) { c.op = Op::Background; }},
    {"foreground", [](Cursor&, Command& c) { c.op = Op::Foreground; }},
    {"set", read_set},
    {"shot", [](Cursor& in, Command& c) { c.op = Op::Shot; c.target = in.name("file"); }},
    {"dump", [](Cursor& in, Command& c) { c.op = Op::Dump; c.target = in.name("file"); }},
    {"pref", read_pref},
    {"ads-fill", read_ads_fill},
    {"in-one-frame", [](Cursor&, Command& c) { c.op = Op::OneFrame; }},
    {"end", [](Cursor&, Command& c) { c.op = Op::EndOneFrame; }},
};

// A block's frames all wait for its end, so a wait in it would be no wait
// at all and an until could never see the game move: both are refused, as
// are a block in a block and one left open.
void check_blocks(Script& s) {
    // The line of the open block, or 0 for none; this works because `parse_script` counts lines
    // from 1.
    int open_at = 0;
    for (const Command& c : s.commands) {
        if (c.op == Op::OneFrame) {
            if (open_at)
                s.errors.push_back({c.line, "in-one-frame inside the block opened on line " + std::to_string(open_at)});
            else
                open_at = c.line;
        } else if (c.op == Op::EndOneFrame) {
            if (!open_at) s.errors.push_back({c.line, "end without in-one-frame"});
            open_at = 0;
        } else if (open_at && (c.op == Op::Wait || c.op == Op::Until)) {
            s.errors.push_back({c.line, std::string(c.op == Op::Wait ? "wait" : "until") +
                                            " inside in-one-frame: the block's frame runs only at its end"});
        }
    }
    // Lines that failed to parse are not in the list, so a misspelt `end` is reported twice: on
    // its own line, and here at the opening line.
    if (open_at) s.errors.push_back({open_at, "in-one-frame without its end"});
    // Parse errors were added first and block errors after them, so sorting brings them back into
    // line order. Being stable, it keeps errors of the same line in the order they were found.
    std::stable_sort(s.errors.begin(), s.errors.end(),
                     [](const ScriptError& a, const ScriptError& b) { return a.line < b.line; });
}

void read_command(Cursor& in, Command& c) {
    std::string op = in.name("command");
    auto reader = std::find_if(std::begin(kCommands), std::end(kCommands),
                               [&](const CommandReader& r) { return op == r.name; });
    // The match is on the whole word and is case-sensitive: there are no abbreviations.
    if (reader == std::end(kCommands)) throw Bad{"unknown command " + quote(op)};
    reader->read(in, c);
    in.finish();
}

std::string point(Vec2 p) { return format_number(p.x) + " " + format_number(p.y); }
std::string in_seconds(double s) { return " in " + format_number(s); }

bool all_digits(const std::string& s) {
    // An empty name is not a number, so `format_command` writes it in quotes instead of leaving a
    // gap.
    if (s.empty()) return false;
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

}  // namespace

// False means `error` says why; true with `empty` set means the line held no words. In both cases
// `out` is left alone, so callers must look at `empty` before using it.
bool parse_line(const std::string& line, Command& out, bool& empty, std::string& error) {
    std::vector<Token> tokens;
    empty = false;
    if (!tokenize(line, tokens, error)) return false;
    if (tokens.empty()) {
        empty = true;
        return true;
    }
    Cursor in(line, std::move(tokens));
    Command c;
    try {
        read_command(in, c);
    } catch (const Bad& bad) {
        error = bad.message;
        return false;
    }
    // The caller's line number is carried over, as the assignment below replaces the whole
    // command.
    c.line = out.line;
    out = std::move(c);
    return true;
}

Script parse_script(const std::string& text) {
    Script s;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counts blank and faulty lines too, so the numbers match what an editor shows.
        ++number;
        // getline removes only the newline; a file with Windows line ends would leave a carriage
        // return on the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Command c;
        c.line = number;
        bool empty = false;
        std::string error;
        if (!parse_line(line, c, empty, error))
            s.errors.push_back({number, error});
        else if (!empty)
            s.commands.push_back(std::move(c));
    }
    // Needs the complete list, since a block may be closed many lines after it opens.
    check_blocks(s);
    return s;
}

// Durations are written out even where the script left them to a default, so a drag without `in`
// comes back with its 0.5 s. The text therefore keeps its meaning if a default changes.
std::string format_command(const Command& c) {
    switch (c.op) {
        // A build position is written bare and a name in quotes; all digits is what tells them
        // apart.
        case Op::Scene: return "scene " + (all_digits(c.target) ? c.target : quote(c.target));
        case Op::Wait: return "wait " + format_number(c.seconds);
        case Op::Until: return "until " + format_condition(c.condition) + " within " + format_number(c.seconds);
        case Op::Expect: return "expect " + format_condition(c.condition);
        case Op::Tap: return "tap " + quote(c.object);
        case Op::TapAt: return "tap at " + point(c.point);
        case Op::Press: return "press " + quote(c.object);
        case Op::PressAt: return "press at " + point(c.point);
        case Op::MoveTo: return "move-to " + quote(c.target) + in_seconds(c.seconds);
        case Op::MoveToPoint: return "move-to " + point(c.point) + in_seconds(c.seconds);
        case Op::Release: return "release";
        case Op::DragTo: return "drag " + quote(c.object) + " to " + quote(c.target) + in_seconds(c.seconds);
        case Op::DragToPoint: return "drag " + quote(c.object) + " to " + point(c.point) + in_seconds(c.seconds);
        case Op::DragBy: return "drag " + quote(c.object) + " by " + point(c.point) + in_seconds(c.seconds);
        case Op::Flick: return "flick " + quote(c.object) + " to " + quote(c.target) + in_seconds(c.seconds);
        case Op::FlickToPoint: return "flick " + quote(c.object) + " to " + point(c.point) + in_seconds(c.seconds);
        case Op::Rub: return "rub " + quote(c.object) + " for " + format_number(c.seconds);
        case Op::Turn: return "turn " + quote(c.object) + " by " + format_number(c.degrees) + in_seconds(c.seconds);
        case Op::FingerDown: return "finger " + std::to_string(c.finger) + " down " + point(c.point);
        case Op::FingerMove: return "finger " + std::to_string(c.finger) + " move " + point(c.point);
        case Op::FingerUp:
            return "finger " + std::to_string(c.finger) + " up" + (c.has_point ? " " + point(c.point) : "");
        case Op::Back: return "back";
        case Op::Background: return "background";
        case Op::Foreground: return "foreground";
        case Op::Shot: return "shot " + quote(c.target);
        case Op::Dump: return "dump " + quote(c.target);
        // The value stays unquoted because `read_pref` accepts `none` only as a bare word.
        case Op::Pref: return "pref " + quote(c.object) + " " + c.target;
        case Op::AdsFill: return "ads-fill " + c.target;
        // The value was taken from the line as written by `rest`, so it goes back unchanged,
        // without another layer of quotes.
        case Op::SetStatic: return "set static " + format_name(c.object) + " " + c.value;
        case Op::OneFrame: return "in-one-frame";
        case Op::EndOneFrame: return "end";
    }
    // Reached only for an op value outside the enumerators handled above.
    return "";
}

}  // namespace eng
