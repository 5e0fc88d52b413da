#pragma once
// Small endless motions placed on scene objects: a hand hint that slides,
// long rotations, and wheels that spin every frame.
#include "platform/core/component.h"
#include "platform/core/registry.h"

// Slides 0.1 to the left of where it starts and back, at 0.15 per second.
class HandRight : public eng::Component {
public:
    static void describe(eng::Describer<HandRight>&) {}
    void start() override;
};

// Turns clockwise at 45 degrees per second, starting each cycle over.
class LoopRotate : public eng::Component {
public:
    static void describe(eng::Describer<LoopRotate>&) {}
    void start() override;
};

// A nudge of 5 degrees, then a long clockwise turn at 20 degrees per second
// that ends by itself.
class Rotation : public eng::Component {
public:
    static void describe(eng::Describer<Rotation>&) {}
    void start() override;
};

// A wheel turning clockwise at 25 degrees per second.
class TyreRotate : public eng::Component {
public:
    static void describe(eng::Describer<TyreRotate>&) {}
    void update() override;
};

// A truck wheel: spins at 250 degrees per second, but only in frames in which
// its parent (the truck) is being tweened.
class TyreRotateDelivery : public eng::Component {
public:
    static void describe(eng::Describer<TyreRotateDelivery>&) {}
    void update() override;
};
