#pragma once
// Every object of a scene, depth first in scene order, walked in place over
// the roots and children lists the scene keeps: no list is built, so a
// system may walk the scene every frame for nothing.
//
// The walk keeps where it is on each level of the tree and checks that
// place before it moves on, so a tree that changes on the way (an object
// created, given a parent, destroyed) never makes it read past a list; but
// what such a walk meets is left open. A walk that changes the tree takes a
// copy first (`Scene::object_list()`).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/scene_object.h"

namespace eng {

/// Every object under some roots, depth first, walked without a list.
class ObjectView {
public:
    using List = std::vector<SceneObject*>;
    struct End {};
    class Iterator {
    public:
        explicit Iterator(const List& roots) : roots_(&roots) {
            if (!roots.empty()) at_ = roots[0];
        }
        SceneObject* operator*() const { return at_; }
        bool operator==(End) const { return at_ == nullptr; }
        Iterator& operator++() {
            if (!at_->children().empty()) {
                remember(++depth_, 0);
                at_ = at_->children()[0];
                return *this;
            }
            while (at_) {
                const List& siblings = at_->parent() ? at_->parent()->children() : *roots_;
                size_t i = place(siblings);
                if (i + 1 < siblings.size()) {
                    remember(depth_, i + 1);
                    at_ = siblings[i + 1];
                    return *this;
                }
                at_ = at_->parent();
                if (depth_ > 0) --depth_;
            }
            return *this;
        }

    private:
        // Deep trees are rare: below kDepth levels the place is looked up.
        static constexpr size_t kDepth = 32;
        void remember(size_t depth, size_t i) {
            if (depth < kDepth) places_[depth] = uint32_t(i);
        }
        // Where the current object sits among its siblings; past the end
        // when it is no longer there, which ends its level.
        size_t place(const List& siblings) const {
            if (depth_ < kDepth && places_[depth_] < siblings.size() && siblings[places_[depth_]] == at_)
                return places_[depth_];
            for (size_t i = 0; i < siblings.size(); ++i)
                if (siblings[i] == at_) return i;
            return siblings.size();
        }

        const List* roots_;
        SceneObject* at_ = nullptr;
        size_t depth_ = 0;
        std::array<uint32_t, kDepth> places_{};
    };

    explicit ObjectView(const List& roots) : roots_(roots) {}
    Iterator begin() const { return Iterator(roots_); }
    End end() const { return {}; }

private:
    const List& roots_;
};

}  // namespace eng
