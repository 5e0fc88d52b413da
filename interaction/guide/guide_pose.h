#pragma once
// How the guide hand moves through one showing of a gesture: where its
// fingertip is, how it presses and how it fades, at a moment of the showing.
// Every gesture has the same frame: the hand fades in close to where the
// finger goes down, presses, does its motion pressed, lifts and fades out.
#include "interaction/guide/guide_gesture.h"

struct GuidePose {
    eng::Vec3 at{0, 0, 0};  // the fingertip, in world units (z from the gesture)
    float alpha = 0;        // of the hand
    bool pressed = false;   // the finger is down: the hand is smaller and a ring shows
};

namespace guide_pose {

constexpr float kFadeIn = 0.3f;
constexpr float kPress = 0.2f;  // down, and up again
constexpr float kFadeOut = 0.3f;
constexpr float kTapPause = 0.2f;   // between the two presses of a tap
constexpr float kMotion = 1.3f;     // a drag's carry
constexpr float kCircle = 1.6f;     // a turn's circle, a rub's scribble
constexpr float kHover = 0.9f;      // by taps: from the tool to its place, lifted
constexpr float kPressedScale = 0.85f;

// Seconds one showing of this gesture lasts (shown by taps, no longer).
float duration(GestureKind kind);
float duration(const GuideGesture& g);
// Where the hand is `t` seconds into a showing; past its duration it is gone.
GuidePose at(const GuideGesture& g, float t);

}  // namespace guide_pose
