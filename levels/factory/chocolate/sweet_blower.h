#pragma once
// The mouth of a blower's pipe. While its object is active it blows sweets
// out, copies of its `Sweet` (a rigid body that falls, bounces and piles),
// until the colour machine holds its 75. A sweet that missed the machine
// and lies about for `lifetime` seconds shrinks away, so the floor never
// fills up and new sweets keep coming: the task can always be finished.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/registry.h"

class SweetBlower : public eng::Component {
public:
    eng::ObjectRef Sweet;     // the sweet to copy; kept switched off in the scene
    float interval = 0.2f;    // seconds between two sweets
    float spread = 0.1f;      // how far from the middle of the mouth a sweet may leave
    float push = 2.5f;        // downward speed as it leaves the pipe
    float lifetime = 4;       // seconds before a sweet that missed is swept away
    int most = 30;            // sweets of this pipe about at once

    static void describe(eng::Describer<SweetBlower>& d);

    void on_enable() override;
    void on_disable() override;
    void update() override;

    int loose() const { return int(loose_.size()); }

private:
    struct Loose {
        eng::ObjectRef sweet;
        float age = 0;
        bool leaving = false;
    };
    void blow();
    void sweep(float dt);

    float due_ = 0;  // seconds until the next sweet
    std::vector<Loose> loose_;
};
