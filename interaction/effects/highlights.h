#pragma once
// The pulses that mark what the child should use next. Each issues one
// endless scale tween on its own object when it starts. Removing or
// disabling the component does not stop that tween: the level code that
// ends a highlight stops the object's tweens as well.
#include "platform/core/component.h"
#include "platform/core/registry.h"

// A gentle breath: 0.1 more scale on x and y, 0.7 s each way.
class selectEffect : public eng::Component {
public:
    static void describe(eng::Describer<selectEffect>&) {}
    void start() override;
};

// A bounce: 0.08 more scale, 0.4 s each way on an elastic ease.
class ScaleBtnEffect : public eng::Component {
public:
    static void describe(eng::Describer<ScaleBtnEffect>&) {}
    void start() override;
};

// The generic Drag's item highlight, a soft pulse of the same kind.
class ButtonEffect : public eng::Component {
public:
    static void describe(eng::Describer<ButtonEffect>&) {}
    void start() override;
};
