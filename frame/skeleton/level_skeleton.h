#pragma once
// The skeleton all seven level controllers share: the task chain `Drag`
// with its index `c`, the advance `Adding`, the per-class completion flag
// `next` (each controller class declares its own static), the Next-button
// reveal and the screen settings repeated every frame.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/message/registry.h"

class LevelSkeleton;

// What differs between the controllers, one row per level (level_table.h).
struct LevelConfig {
    const char* tool;       // component Adding attaches to the new entry
    const char* highlight;  // the pulse Adding attaches with it
    bool aspect_every_frame;
    bool aspect_at_start;
    bool has_reveal;
    float reveal_x, reveal_y, reveal_delay;
    bool stops_fire_sound;   // the reveal silences "FireSound" first
    bool chocolate_order;    // tween, particles, cheer, then "ParSound"
};

class LevelSkeleton : public eng::Component {
public:
    std::vector<eng::ObjectRef> Drag;
    int c = -1;

    // Advances the task chain by one entry.
    virtual void Adding();

    void start() override;
    void update() override;

    template <class T>
    static void describe_skeleton(eng::Describer<T>& d) {
        d.field("Drag", &T::Drag);
        d.field("c", &T::c);
        d.static_field("next", &T::next);
        d.method("Adding", &T::Adding);
    }

protected:
    virtual const LevelConfig& config() const = 0;
    virtual bool& next_flag() = 0;
    // The level's own start and per-frame work.
    virtual void level_start() {}
    virtual void level_update() {}
    // Steps 5 and 6 of Adding: give the new entry its tool and highlight.
    virtual void attach_tools(eng::SceneObject& entry);
    // Between counting and activating (the chocolate factory's arrow).
    virtual void after_count(int /*old_c*/) {}

    void reveal();
    eng::SceneObject& entry(int index) const;
};
