/*
 * Keeps a scene's object tree and drives what its components hear, from waking to destruction, and
 * copies trees or hands them to the next scene. objects_ owns the objects, while the root, child,
 * pending start and updater lists hold plain pointers that must be dropped or marked stale when an
 * object goes. Components wake when added or switched on, start in run_starts() and step in
 * run_updates(); destruction is marked at once and carried out by flush_destroyed(). Changes bump
 * live_version_, which outdates the name cache and tells run_starts() to look again. The callbacks
 * go through guarded(), so a throw is logged and the pass goes on.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

namespace eng {

std::string describe(const Component& c) {
    return "\"" + c.object().path() + "\" (" + c.type_name() + ")";
}

namespace {

// A step that fails every frame is written once for its component (or
// object) and reason, and counted from then on.
template <class Who>
void run_guarded(uint64_t source, const Who& who, const char* phase, const std::function<void()>& step) {
    // who is a callable so that the path and type name are put together only after a failure; a
    // step that succeeds pays nothing for them.
    try {
        step();
    } catch (const std::exception& e) {
        log::error_once(source, who() + " " + phase + ": " + e.what());
    } catch (...) {
        log::error_once(source, who() + " " + phase + ": unknown failure");
    }
}

}  // namespace

void guarded(const Component* c, const char* phase, const std::function<void()>& step) {
    run_guarded(c ? c->id() : 0, [&] { return c ? describe(*c) : std::string("engine"); }, phase, step);
}

void guarded(const SceneObject* o, const char* phase, const std::function<void()>& step) {
    run_guarded(o ? o->id() : 0, [&] { return o ? "\"" + o->path() + "\"" : std::string("engine"); }, phase, step);
}

uint64_t Scene::next_id() {
    // One counter serves all scenes, so an id stays unique when an object moves to the next scene.
    // The first id is 1, which leaves 0 for the "engine" source in guarded().
    static uint64_t ids = 0;
    return ++ids;
}

SceneObject& Scene::create(const std::string& name, SceneObject* parent) {
    auto obj = std::make_shared<SceneObject>(*this, name);
    SceneObject& ref = *obj;
    // This shared_ptr is the scene's ownership; roots_ and children_ hold plain pointers, so
    // whatever removes an object here must unlink it there too.
    objects_.push_back(std::move(obj));
    order_stale_ = true;
    ++live_version_;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
    } else {
        roots_.push_back(&ref);
    }
    return ref;
}

// Appends parents before their children, siblings in list order, and does not clear out first.
// Waking, disabling and destroying a tree follow this order.
void Scene::collect(SceneObject& o, std::vector<SceneObject*>& out) const {
    out.push_back(&o);
    for (SceneObject* c : o.children_) collect(*c, out);
}

std::vector<SceneObject*> Scene::object_list() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    for (SceneObject* r : roots_) collect(*r, out);
    return out;
}

// An active object wins over an inactive one of the same name, and objects marked for destruction
// are passed over. If the first "Door" is inactive and a later one active, the later one is
// returned. Answers, misses included, are cached until live_version_ changes, so a change that
// could alter the answer has to bump it.
SceneObject* Scene::try_find(const std::string& name) const {
    if (found_version_ != live_version_) {
        found_.clear();
        found_version_ = live_version_;
    }
    auto [it, added] = found_.try_emplace(name, nullptr);
    if (!added) return it->second;
    SceneObject* active = nullptr;
    SceneObject* inactive = nullptr;
    visit_all([&](SceneObject& o) {
        if (o.name != name || o.destroy_pending_) return false;
        if (o.active_in_hierarchy()) return (active = &o) != nullptr;
        if (!inactive) inactive = &o;
        return false;
    });
    return it->second = active ? active : inactive;
}

SceneObject& Scene::find(const std::string& name) const {
    if (SceneObject* o = try_find(name)) return *o;
    throw SceneError("no scene object named \"" + name + "\"");
}

// The first part is looked up in the whole scene, each later part among the children of the object
// reached so far, by name or by "#" and a zero-based index. For "Barn/Shelf/#1", slash is 4 and
// next is 10, giving the part "Shelf", then "#1" takes children_[1], the second child. A part that
// matches nothing makes the result null.
SceneObject* Scene::try_find_path(const std::string& path) const {
    size_t slash = path.find('/');
    SceneObject* o = try_find(path.substr(0, slash));
    while (o && slash != std::string::npos) {
        size_t next = path.find('/', slash + 1);
        std::string part = path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
        slash = next;
        SceneObject* found = nullptr;
        if (!part.empty() && part[0] == '#') {
            try {
                // stoul throws when no number follows the "#" or it is too large; found then stays
                // null, as for an index past the last child.
                size_t i = std::stoul(part.substr(1));
                if (i < o->children_.size()) found = o->children_[i];
            } catch (...) {
            }
        } else {
            for (SceneObject* c : o->children_)
                if (c->name == part) {
                    found = c;
                    break;
                }
        }
        o = found;
    }
    return o;
}

// --- lifecycle

namespace {
// A component of a type without a registry entry is assumed to have a step.
bool has_step(const Component& c) { return !c.type() || c.type()->updates; }
}  // namespace

void Scene::on_hierarchy_changed() {
    order_stale_ = updaters_stale_ = true;
    ++hierarchy_version_;
    ++live_version_;
}

uint32_t Scene::scene_order(const SceneObject& o) {
    if (order_stale_) refresh_order();
    return o.scene_order_;
}

// Numbers the objects and rebuilds the updater list in one walk, so both follow the same order and
// both stale flags can be cleared together.
void Scene::refresh_order() {
    updaters_.clear();
    uint32_t n = 0;
    visit_all([&](SceneObject& o) {
        o.scene_order_ = n++;
        for (auto& c : o.components_)
            if (has_step(*c)) updaters_.push_back(c.get());
        return false;
    });
    order_stale_ = updaters_stale_ = false;
}

void Scene::on_component_added(Component& c) {
    ++live_version_;
    pending_start_.push_back(&c);
    if (has_step(c)) updaters_stale_ = true;
    if (loading_) return;  // activate_new_objects wakes it in file order
    if (!c.object().active_in_hierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        guarded(&c, "awake", [&] { c.awake(); });
    }
    // Checked after awake(), which may have disabled or destroyed the component or already caused
    // on_enable to be sent.
    if (c.enabled_ && !c.destroy_pending_ && !c.object().destroy_pending_ && !c.enable_sent_) {
        c.enable_sent_ = true;
        guarded(&c, "on_enable", [&] { c.on_enable(); });
    }
}

// Can be called repeatedly: awoken_ and enable_sent_ let each callback through once. The flags are
// set before the calls, so a callback that throws or leads back here does not run twice. A
// disabled component still wakes; it just gets no on_enable.
void Scene::enable_now(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        guarded(&c, "awake", [&] { c.awake(); });
    }
    if (c.enabled_ && !c.enable_sent_ && !c.destroy_pending_) {
        c.enable_sent_ = true;
        guarded(&c, "on_enable", [&] { c.on_enable(); });
    }
}

// Clearing enable_sent_ pairs each on_disable with an earlier on_enable and lets a later
// enable_now() send on_enable again.
void Scene::disable_now(Component& c) {
    if (!c.enable_sent_) return;
    c.enable_sent_ = false;
    guarded(&c, "on_disable", [&] { c.on_disable(); });
}

void Scene::activate_new_objects() {
    // Waking may create objects; they wake as they are made.
    for (SceneObject* o : object_list()) {
        if (!o->active_in_hierarchy()) continue;
        for (Component* c : o->components()) enable_now(*c);
    }
}

// Acts only when the state in the hierarchy has changed: switching a child on under an inactive
// parent leaves now and was_active both false, so nothing wakes. When a parent comes on, children
// that are switched off themselves stay asleep.
void Scene::on_object_activation_changed(SceneObject& o, bool was_active) {
    ++live_version_;
    bool now = o.active_in_hierarchy();
    if (now == was_active || loading_) return;
    std::vector<SceneObject*> tree;
    collect(o, tree);
    for (SceneObject* t : tree) {
        // Only objects whose own chain agrees change state.
        if (t->active_in_hierarchy() != now) continue;
        for (Component* c : t->components()) {
            if (now) {
                enable_now(*c);
            } else {
                // A deactivated object's routines end.
                routines_->stop_owned_by(*c);
                disable_now(*c);
            }
        }
    }
}

void Scene::on_component_enabled_changed(Component& c, bool was_live) {
    ++live_version_;
    bool now = c.is_live();
    if (now == was_live) return;
    if (now) {
        enable_now(c);
        // While run_starts() works through its batch, pending_start_ no longer lists those
        // components, so one may be added here a second time; the started_ check there skips the
        // extra entry.
        if (!c.started_ && std::find(pending_start_.begin(), pending_start_.end(), &c) == pending_start_.end())
            pending_start_.push_back(&c);
    } else {
        // Unlike deactivating the object, disabling a component does not end its routines here.
        disable_now(c);
    }
}

// An object counts as within a layer that is the object itself or any ancestor; with an empty list
// the answer is false.
bool within(const SceneObject& o, const Layers& layers) {
    for (const SceneObject* at = &o; at; at = at->parent())
        if (std::find(layers.begin(), layers.end(), at) != layers.end()) return true;
    return false;
}

void Scene::run_starts(const Layers* only) {
    if (pending_start_.empty()) return;
    // What is left waits for its object or itself to be switched on: while
    // nothing has changed since a pass in which nothing changed either,
    // none of it can start.
    if (!only && starts_seen_ == live_version_) return;
    const uint64_t version = live_version_;
    std::vector<Component*> batch;
    // Swapping the list out lets start() attach components freely: they land in pending_start_ and
    // wait for the next pass.
    batch.swap(pending_start_);
    for (Component* c : batch) {
        if (c->destroyed_ || c->destroy_pending_ || c->started_) continue;
        // Switched off, or under a cover: it starts when it may run.
        if (!c->is_live() || (only && !within(c->object(), *only))) {
            pending_start_.push_back(c);
            continue;
        }
        // Set before the call, so a start() that throws is not tried again and the component goes
        // on to receive updates.
        c->started_ = true;
        guarded(c, "start", [&] { c->start(); });
    }
    // If a start changed something, say version 40 became 41, an entry already put back may now be
    // able to start, so the pass is not recorded and the next one looks again. A pass limited to
    // layers proves nothing about the rest.
    if (!only && live_version_ == version) starts_seen_ = version;
}

void Scene::run_updates(const Layers* only) {
    // Only components with a step of their own, in scene order as the pass
    // begins. Whatever is attached or moved during the pass is listed for
    // the next one; it could not update now anyway, as it has not started.
    // Components destroyed during the pass stay in memory until its end.
    if (updaters_stale_) refresh_order();
    for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
        Component* c = updaters_[i];
        if (only && !within(c->object(), *only)) continue;
        // Asked at each component's turn, since an earlier update in the same pass may have
        // switched it off.
        if (c->started_ && c->is_live()) guarded(c, "update", [&] { c->update(); });
    }
}

// --- destruction

void Scene::mark_destroyed(SceneObject& o) {
    if (o.destroy_pending_ || o.destroyed_) return;
    ++live_version_;
    std::vector<SceneObject*> tree;
    collect(o, tree);
    // The whole tree is flagged but only its top is queued. A descendant marked later returns
    // early above, so the queue does not get a pointer that destroying the ancestor would leave
    // dangling.
    for (SceneObject* t : tree) t->destroy_pending_ = true;
    destroy_objects_.push_back(&o);
}

void Scene::mark_destroyed(Component& c) {
    if (c.destroy_pending_ || c.destroyed_) return;
    ++live_version_;
    c.destroy_pending_ = true;
    destroy_components_.push_back(&c);
}

// Loops because on_disable and on_destroy may mark more. Each round moves the lists out first, so
// new marks collect in the emptied members without disturbing the walk.
void Scene::flush_destroyed() {
    while (!destroy_components_.empty() || !destroy_objects_.empty()) {
        auto comps = std::move(destroy_components_);
        destroy_components_.clear();
        for (Component* c : comps) {
            SceneObject& o = c->object();
            if (o.destroyed_) continue;
            retire(*c);
            ++live_version_;
            if (has_step(*c)) updaters_stale_ = true;
            auto& list = o.components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                // Holds the component until the list entry is gone, so its destructor runs after
                // the erase has finished.
                std::unique_ptr<Component> keep = std::move(*it);
                list.erase(it);
            }
        }
        auto objs = std::move(destroy_objects_);
        destroy_objects_.clear();
        for (SceneObject* o : objs)
            if (!o->destroyed_) destroy_now(*o);
    }
}

// A component's last steps: its routines end, it hears on_disable (if it
// heard on_enable) and on_destroy (if it woke), and it never starts.
void Scene::retire(Component& c) {
    routines_->forget(c);
    disable_now(c);
    if (c.awoken_) guarded(&c, "on_destroy", [&] { c.on_destroy(); });
    c.destroyed_ = true;
    std::erase(pending_start_, &c);
}

// Every component in the tree is retired while the tree is still linked, so on_destroy can still
// reach parents and paths.
void Scene::destroy_now(SceneObject& o) {
    std::vector<SceneObject*> tree;
    collect(o, tree);
    for (SceneObject* t : tree) {
        for (Component* c : t->components()) retire(*c);
        t->destroyed_ = true;
    }
    unlink(o);
    o.parent_ = nullptr;
    // updaters_ may still point at these components; marking it stale makes run_updates() rebuild
    // it before using it again.
    on_hierarchy_changed();
    // Drop ownership of the whole tree.
    std::erase_if(objects_, [](const std::shared_ptr<SceneObject>& p) { return p->destroyed_; });
}

// Takes the object out of its parent's list or the roots but leaves parent_ as it was; the caller
// sets that.
void Scene::unlink(SceneObject& o) {
    if (o.parent_)
        std::erase(o.parent_->children_, &o);
    else
        std::erase(roots_, &o);
}

void Scene::link_root(SceneObject& o) { roots_.push_back(&o); }

void Scene::hand_over_kept_objects(Scene& next) {
    std::vector<SceneObject*> kept;
    // Only roots are considered: keep_ on a child does not save it when its root goes.
    for (SceneObject* r : roots_)
        if (r->keep_ && !r->destroy_pending_) kept.push_back(r);
    for (SceneObject* r : kept) {
        std::vector<SceneObject*> tree;
        collect(*r, tree);
        std::erase(roots_, r);
        next.roots_.push_back(r);
        for (SceneObject* t : tree) {
            auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == t; });
            // The shared_ptr is copied into the next scene before the erase, so the object always
            // has an owner.
            next.objects_.push_back(*it);
            objects_.erase(it);
            t->scene_ = &next;
        }
    }
    // Keep their original order at the front of the new scene.
    std::stable_partition(next.roots_.begin(), next.roots_.end(), [](SceneObject* o) { return o->keep_; });
    on_hierarchy_changed();
    next.on_hierarchy_changed();
    hand_over_systems(next);
}

void Scene::clear() {
    routines_->stop_all();
    for (auto& o : objects_)
        for (Component* c : o->components()) {
            disable_now(*c);
            if (c->awoken_) guarded(c, "on_destroy", [&] { c->on_destroy(); });
            c->destroyed_ = true;
        }
    // A separate pass, so that no object is marked destroyed here until every component has had
    // its last callbacks.
    for (auto& o : objects_) o->destroyed_ = true;
    clear_systems();
    roots_.clear();
    pending_start_.clear();
    updaters_.clear();
    on_hierarchy_changed();
    destroy_objects_.clear();
    destroy_components_.clear();
    objects_.clear();
}

SceneObject& Scene::copy(SceneObject& original, SceneObject* parent) {
    // Clone the tree first, then copy field values, so references inside the
    // copied tree point at the clones; wake everything at the end.
    std::vector<std::pair<SceneObject*, SceneObject*>> pairs;
    bool was_loading = loading_;
    // While loading_ is set, added components do not wake, so awake() sees copied fields. Inside
    // an outer load the old value is restored and waking is left to that load.
    loading_ = true;
    std::function<SceneObject&(SceneObject&, SceneObject*)> clone = [&](SceneObject& src,
                                                                         SceneObject* p) -> SceneObject& {
        SceneObject& dst = create(src.name, p);
        dst.tag = src.tag;
        dst.active_ = src.active_;
        dst.local_position_ = src.local_position_;
        dst.local_euler_ = src.local_euler_;
        dst.local_scale_ = src.local_scale_;
        pairs.emplace_back(&src, &dst);
        for (SceneObject* c : src.children_) clone(*c, &dst);
        return dst;
    };
    SceneObject& root = clone(original, nullptr);
    // Renamed before the fields are copied, so that a path starting with the original's name does
    // not lead to the clone.
    root.name = original.name + "(Clone)";
    // Paths resolve to the original objects first, then those inside the copied tree are swapped
    // for their clones. Copying "Cart" with a child "Wheel", a reference to "Cart/Wheel" becomes
    // the clone's wheel, while one to "Barn" outside stays as it is.
    RefResolver remap = [&](const std::string& path) -> ObjectRef {
        SceneObject* o = try_find_path(path);
        for (auto& [s, d] : pairs)
            if (s == o) return ObjectRef(d);
        return ObjectRef(o);
    };
    for (auto& [src, dst] : pairs)
        for (Component* c : src->components()) {
            // Without a registry entry there is no make() and no field list, so such a component
            // is left out of the copy. For the others only registered fields carry over; other
            // state starts as make() leaves it.
            if (!c->type()) continue;
            Component& n = dst->attach(c->type()->make(), c->type());
            n.enabled_ = c->enabled_;
            for (auto& f : c->type()->fields) {
                Json v = f.get(*c);
                // Guarded field by field: one that cannot be set is logged and the remaining
                // fields are still copied.
                guarded(&n, "copy", [&] { f.set(n, v, remap); });
            }
        }
    // Place the copy where the original is, under the new parent.
    Vec3 world_pos = original.position();
    Quat world_rot = original.rotation();
    if (parent) {
        unlink(root);
        root.parent_ = parent;
        parent->children_.push_back(&root);
        on_hierarchy_changed();
        root.transform_changed();
    }
    // The pose is set after linking, because the local values that give the same world position
    // depend on the new parent. Scale is not adjusted here; the clone has the original's local
    // scale.
    root.set_position(world_pos);
    root.set_rotation(world_rot);
    loading_ = was_loading;
    if (!loading_) {
        for (auto& [src, dst] : pairs) {
            (void)src;
            if (!dst->active_in_hierarchy()) continue;
            for (Component* c : dst->components()) enable_now(*c);
        }
    }
    return root;
}

}  // namespace eng
