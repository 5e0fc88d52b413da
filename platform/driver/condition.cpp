/*
 * Ties each condition kind to its script keyword and the numbers it takes, and writes conditions
 * back as script text. One table serves both directions, from keyword to kind and from kind to
 * keyword, and also tells the formatter how many numbers to print. Names, quotes and numbers go
 * through shared helpers, so messages look the way scripts are written.
 */
#include "platform/driver/condition.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace eng {

namespace {

using K = Condition::Kind;

// Every kind's keyword and the numbers it takes after its object.
struct KindInfo {
    K kind;
    const char* keyword;
    int numbers;
    bool tolerance;
};

// Each kind needs a row here: info() falls back to the first row, so a kind left out would pass
// for `scene`.
constexpr KindInfo kKinds[] = {
    {K::Scene, "scene", 0, false},       {K::Active, "active", 0, false},
    {K::Inactive, "inactive", 0, false}, {K::Position, "position", 2, true},
    {K::Local, "local", 2, true},        {K::Scale, "scale", 2, true},
    {K::Rotation, "rotation", 1, true},  {K::Alpha, "alpha", 1, true},
    {K::Order, "order", 1, false},       {K::Playing, "playing", 0, false},
    {K::Silent, "silent", 0, false},     {K::Tweening, "tweening", 0, false},
    {K::Still, "still", 0, false},       {K::Has, "has", 0, false},
    {K::Lacks, "lacks", 0, false},       {K::Enabled, "enabled", 0, false},
    {K::Disabled, "disabled", 0, false}, {K::Field, "field", 0, false},
    {K::Static, "static", 0, false},     {K::Log, "log", 0, false},
    {K::NoLog, "nolog", 0, false},       {K::Pref, "pref", 0, false},
    {K::NoPref, "nopref", 0, false},
};

const KindInfo& info(K kind) {
    for (auto& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[0];
}

}  // namespace

const char* condition_keyword(K kind) { return info(kind).keyword; }

// Leaves `out` untouched when the word is unknown.
bool condition_kind(const std::string& keyword, K& out) {
    for (auto& k : kKinds)
        if (keyword == k.keyword) {
            out = k.kind;
            return true;
        }
    return false;
}

int condition_numbers(K kind, bool& takes_tolerance) {
    takes_tolerance = info(kind).tolerance;
    return info(kind).numbers;
}

float default_tolerance(K kind) {
    switch (kind) {
        case K::Rotation: return 0.5f;  // degrees
        default: return 0.01f;
    }
}

std::string format_number(double v) {
    char buf[32];
    // Six significant digits hide float noise: 3.2f widened to double is 3.2000000477 and prints
    // as 3.2.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    std::string s = buf;
    // Negative zero prints as "-0", which would read oddly in a message.
    return s == "-0" ? "0" : s;
}

std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string format_name(const std::string& s) {
    // An empty name, a leading quote or #, or any white space forces quotes.
    bool bare = !s.empty() && s[0] != '"' && s[0] != '#' &&
                std::none_of(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    return bare ? s : quote(s);
}

std::string format_condition(const Condition& c) {
    std::string out = condition_keyword(c.kind);
    switch (c.kind) {
        case K::Static:
            return out + " " + format_name(c.subject) + " " + c.value;
        case K::Pref:
            return out + " " + quote(c.subject) + " " + c.value;
        case K::Field:
            return out + " " + quote(c.subject) + " " + format_name(c.component) + " " + c.value;
        case K::Has: case K::Lacks: case K::Enabled: case K::Disabled:
            return out + " " + quote(c.subject) + " " + format_name(c.component);
        default: break;
    }
    // Every other kind starts with its subject alone, `nopref` too, since it has no value to
    // print.
    out += " " + quote(c.subject);
    bool tol = false;
    int n = condition_numbers(c.kind, tol);
    if (n >= 1) out += " " + format_number(c.xy.x);
    if (n >= 2) out += " " + format_number(c.xy.y);
    // A defaulted tolerance is left out, so the text says no more than the condition did.
    if (tol && c.tolerance >= 0) out += " " + format_number(c.tolerance);
    return out;
}

}  // namespace eng
