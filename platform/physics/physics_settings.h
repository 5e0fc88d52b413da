#pragma once
// How its scene's physics world runs, on any object of the scene (the
// chocolate factory has one). While the component is on the world runs
// with these (from its start at the latest, for code that sets them after
// adding it); switched off or gone, the defaults come back.
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace eng {

/// A scene's settings of its physics world.
class PhysicsSettings final : public Component {
public:
    // Continuous collision: a moving body that would pass into something
    // still within one step is stopped where it first touches instead of
    // found inside it. A scene whose bodies move less in a step than its
    // thinnest wall is thick can do without it, and saves the search for
    // every body lying on a floor.
    bool continuous = true;

    static void describe(Describer<PhysicsSettings>& d);
    void on_enable() override { apply(); }
    void start() override { apply(); }
    void on_disable() override;

private:
    void apply();
};

}  // namespace eng
