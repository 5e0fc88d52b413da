#pragma once
// The bases every level controller is built on. A controller names itself
// and its row (level_row.h, written beside it in its level's folder), and
// holds the parts it has:
//
//     class FarmingObj : public ChainController<FarmingObj, kFarmingRow>, public StartBar
//     class FinalObj   : public LevelController<FinalObj, kFinalRow>, public StartBar
//
// LevelController gives every controller its own completion flag `next`
// (FarmingObj::next), the screen settings of its row, the Next-button
// reveal once `next` is raised, and runs the start bar when the controller
// holds one. ChainController adds the task chain `Drag`, its index `c` and
// the advance `Adding`. What a level does beyond its row goes into the
// hooks below, each overridden only where the level differs.
#include <concepts>
#include <vector>

#include "frame/skeleton/celebration.h"
#include "frame/skeleton/level_row.h"
#include "frame/skeleton/start_bar.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace level_steps {
// Step 1 and 2 of every frame: landscape, and the aspect where the row says.
void screen_every_frame(const LevelRow& row);
void screen_at_start(const LevelRow& row);
// The Next button slides in, with the row's cheer and burst around it.
void reveal(const LevelRow& row);
// Entry `index` of the task chain; a SceneError past its end.
eng::SceneObject& chain_entry(const std::vector<eng::ObjectRef>& Drag, int index);
}  // namespace level_steps

template <class Self, const LevelRow& Row>
class LevelController : public eng::Component {
public:
    // Raised by the level when its last task is done, cleared by the
    // controller in its next frame. One per controller class; being static
    // it keeps its value across scene loads.
    static inline bool next = false;

    void start() override {
        level_steps::screen_at_start(Row);
        if constexpr (holds_start_bar()) start_bar().begin();
        level_start();
    }

    void update() override {
        level_steps::screen_every_frame(Row);
        if (next) {
            next = false;
            // Its own step, so a missing reveal object does not stop the
            // level's per-frame work below.
            eng::guarded(this, "Next-button reveal", [] { level_steps::reveal(Row); });
        }
        if constexpr (holds_start_bar()) {
            if (start_bar().grow(Row.bar_log)) {
                bar_full();
                start_bar().finish();
            }
        }
        level_update();
    }

protected:
    template <class T>
    static void describe_level(eng::Describer<T>& d) {
        d.static_field("next", &next);
        if constexpr (std::derived_from<T, StartBar>) StartBar::describe_part(d);
    }

    // ---- What a level fills in.
    // When the controller starts, after the aspect and the start bar's begin.
    virtual void level_start() {}
    // Every frame, after the reveal and the start bar.
    virtual void level_update() {}
    // The frame the start bar is full, before its overlay hides.
    virtual void bar_full() {}

private:
    static constexpr bool holds_start_bar() { return std::derived_from<Self, StartBar>; }
    StartBar& start_bar() { return static_cast<Self&>(*this); }
};

// What a controller with a task chain tells the rest of the game (the guide
// hand): the entry whose turn it is.
class TaskChain {
public:
    virtual ~TaskChain() = default;
    // None before the first Adding.
    virtual eng::SceneObject* active_entry() const = 0;
};

template <class Self, const LevelRow& Row>
class ChainController : public LevelController<Self, Row>, public TaskChain {
    static_assert(Row.tool != nullptr, "a task chain needs the tool its Adding attaches");

public:
    std::vector<eng::ObjectRef> Drag;  // the tools, in the order they become active
    int c = -1;                        // the active entry; -1 before the first

    // Advances the task chain by one entry.
    void Adding() {
        celebration_burst();
        int old = c;
        c = c + 1;
        after_count(old);
        eng::SceneObject& e = entry(c);
        e.set_active(true);
        if (c != 0) task_cheer();
        equip_entry(e);
    }

    eng::SceneObject* active_entry() const override {
        return c >= 0 && c < int(Drag.size()) ? Drag[size_t(c)].get() : nullptr;
    }

protected:
    template <class T>
    static void describe_level(eng::Describer<T>& d) {
        d.field("Drag", &T::Drag);
        d.field("c", &T::c);
        LevelController<Self, Row>::describe_level(d);
        d.method("Adding", &T::Adding);
    }

    // ---- What a level fills in.
    // Between counting and activating (the chocolate factory's arrow).
    virtual void after_count(int /*old_c*/) {}
    // The new entry's tools; a level that brings an entry in first (the
    // heating seeds' slices) overrides this and attaches them later.
    virtual void equip_entry(eng::SceneObject& e) { attach_tools(e); }

    // The row's tool and highlight, on that entry.
    void attach_tools(eng::SceneObject& e) {
        e.add(Row.tool);
        e.add(Row.highlight);
    }
    eng::SceneObject& entry(int index) const { return level_steps::chain_entry(Drag, index); }
};
