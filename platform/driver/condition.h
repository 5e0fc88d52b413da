#pragma once
// What `expect` and `until` test, and what a test answers.
#include <string>

#include "platform/core/math.h"

namespace eng {

/// What `expect` and `until` test.
struct Condition {
    enum class Kind {
        Scene, Active, Inactive, Position, Local, Scale, Rotation, Alpha, Order,
        Playing, Silent, Tweening, Still, Has, Lacks, Enabled, Disabled,
        Field, Static, Log, NoLog, Pref, NoPref,
    };
    Kind kind = Kind::Scene;
    // The object; or the scene, CLASS.FIELD, log text or pref key.
    std::string subject;
    // COMPONENT, or COMPONENT.FIELD for `field`.
    std::string component;
    // The value of `field`, `static` and `pref` as written (JSON or a bare word).
    std::string value;
    // X Y of position, local and scale; Z, A and N of rotation, alpha, order in x.
    Vec2 xy{0};
    // Below zero: the kind's default.
    float tolerance = -1;
};

/// A condition's answer: held or not, what was wanted and what was found.
struct CheckResult {
    bool ok = false;
    std::string expected;
    std::string found;
};

/// The script keyword of a kind ("position", "nopref", ...).
const char* condition_keyword(Condition::Kind kind);
/// False for a word that names no kind.
bool condition_kind(const std::string& keyword, Condition::Kind& out);
// How many numbers follow the object (2 for position, 1 for rotation, ...)
// and whether a tolerance may follow them.
/// How many numbers a kind takes, and whether a tolerance may follow.
int condition_numbers(Condition::Kind kind, bool& takes_tolerance);
/// The tolerance a kind uses when none is given.
float default_tolerance(Condition::Kind kind);

/// The condition as a script writes it: position "Basket" 3.2 0.1 0.05
std::string format_condition(const Condition& c);
/// Numbers as a person writes them: 3.2, -0.8, 120.
std::string format_number(double v);
/// The text in double quotes, quotes and backslashes escaped.
std::string quote(const std::string& s);
// A name a script may write bare (CLASS.FIELD, a component): bare when it
// reads back as itself, quoted otherwise.
/// A name bare when it reads back as itself, quoted otherwise.
std::string format_name(const std::string& s);

}  // namespace eng
