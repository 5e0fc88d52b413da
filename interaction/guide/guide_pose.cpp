#include "interaction/guide/guide_pose.h"

#include <algorithm>
#include <cmath>

namespace guide_pose {

namespace {

using eng::Vec3;

constexpr float kTau = 6.2831853f;
// The hand comes in from a little below and to the right, like a real hand.
const Vec3 kApproach{0.3f, -0.3f, 0};

float ease(float u) { return 0.5f - 0.5f * std::cos(std::clamp(u, 0.0f, 1.0f) * kTau / 2); }

// The gesture's own motion while pressed, u from 0 to 1; where the finger
// goes down at u = 0.
Vec3 motion(const GuideGesture& g, float u) {
    switch (g.kind) {
        case GestureKind::Tap: return g.from;
        case GestureKind::Drag: return g.from + (g.to - g.from) * ease(u);
        case GestureKind::Turn: {
            float a = kTau * ease(u);  // once round, counter-clockwise
            return g.from + Vec3(std::cos(a), std::sin(a), 0) * g.radius;
        }
        case GestureKind::Rub: {
            // Three strokes to and fro, drifting up and down across the surface.
            float a = kTau * u;
            return g.from + Vec3(std::sin(3 * a) * g.radius, std::sin(a) * 0.4f * g.radius, 0);
        }
    }
    return g.from;
}

float motion_time(GestureKind kind) {
    switch (kind) {
        case GestureKind::Tap: return kTapPause + kPress;  // up and down once more
        case GestureKind::Drag: return kMotion;
        default: return kCircle;
    }
}

// By taps, a turn or a rub is a tap on the thing.
GuideGesture as_tap(const GuideGesture& g) {
    GuideGesture tap = g;
    tap.kind = GestureKind::Tap;
    tap.by_taps = false;
    return tap;
}

// By taps, a drag is a tap on the tool, the hand lifted over to the place,
// and a tap there.
float taps_drag_duration() { return kFadeIn + kPress + kTapPause + kHover + kPress + kFadeOut; }

GuidePose taps_drag_at(const GuideGesture& g, float t) {
    GuidePose p;
    if (t < 0 || t >= taps_drag_duration()) return p;  // gone
    p.alpha = 1;
    if (t < kFadeIn) {
        float u = t / kFadeIn;
        p.at = g.from + kApproach * (1 - ease(u));
        p.alpha = u;
        return p;
    }
    t -= kFadeIn;
    if (t < kPress + kTapPause) {
        p.at = g.from;
        p.pressed = t >= kPress / 2 && t < kPress;
        return p;
    }
    t -= kPress + kTapPause;
    if (t < kHover) {
        p.at = g.from + (g.to - g.from) * ease(t / kHover);
        return p;
    }
    t -= kHover;
    p.at = g.to;
    if (t < kPress) {
        p.pressed = t >= kPress / 2;
        return p;
    }
    t -= kPress;
    p.alpha = 1 - t / kFadeOut;
    return p;
}

}  // namespace

float duration(GestureKind kind) { return kFadeIn + kPress + motion_time(kind) + kPress + kFadeOut; }

float duration(const GuideGesture& g) {
    if (!g.by_taps) return duration(g.kind);
    return g.kind == GestureKind::Drag ? taps_drag_duration() : duration(GestureKind::Tap);
}

GuidePose at(const GuideGesture& g, float t) {
    if (g.by_taps && g.kind == GestureKind::Drag) return taps_drag_at(g, t);
    if (g.by_taps) return at(as_tap(g), t);
    GuidePose p;
    const float move = motion_time(g.kind);
    const Vec3 down = motion(g, 0), end = motion(g, 1);
    if (t < 0 || t >= duration(g.kind)) return p;  // gone
    if (t < kFadeIn) {
        float u = t / kFadeIn;
        p.at = down + kApproach * (1 - ease(u));
        p.alpha = u;
        return p;
    }
    t -= kFadeIn;
    p.alpha = 1;
    if (t < kPress) {
        p.at = down;
        p.pressed = t >= kPress / 2;
        return p;
    }
    t -= kPress;
    if (t < move) {
        if (g.kind == GestureKind::Tap) {
            // A tap lifts, pauses and presses again.
            p.at = down;
            p.pressed = t >= kTapPause;
        } else {
            p.at = motion(g, t / move);
            p.pressed = true;
        }
        return p;
    }
    t -= move;
    p.at = end;
    if (t < kPress) {
        p.pressed = t < kPress / 2;
        return p;
    }
    t -= kPress;
    p.alpha = 1 - t / kFadeOut;
    return p;
}

}  // namespace guide_pose
