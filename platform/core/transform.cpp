// The transform half of SceneObject: local values as set, world values
// derived through the parents, matrices kept until something changes.
#include "platform/core/scene_object.h"

namespace eng {

// Skipping stale children is sound because update_world() brings the parent up to date first, so
// no child turns fresh under a stale parent.
void SceneObject::children_changed() {
    // A child already stale has stale children too: nothing to do below it.
    for (SceneObject* c : children_)
        if (!c->world_stale_) c->world_changed();
}

// The product is translate * rotate * scale, so a point is scaled first, then turned, then moved
// into the parent's space.
void SceneObject::update_local() const {
    local_rotation_ = quat_from_euler(local_euler_);
    Mat4 m = glm::translate(Mat4(1.0f), local_position_);
    m *= glm::mat4_cast(local_rotation_);
    local_matrix_ = glm::scale(m, local_scale_);
    local_stale_ = false;
}

// Asking the parent for its matrix refreshes it in turn, so one call settles the whole chain up to
// the root. Rotations multiply apart from the matrices, so scale never enters world_rotation_.
void SceneObject::update_world() const {
    if (local_stale_) update_local();
    if (parent_) {
        world_matrix_ = parent_->world_matrix() * local_matrix_;
        world_rotation_ = parent_->rotation() * local_rotation_;
    } else {
        world_matrix_ = local_matrix_;
        world_rotation_ = local_rotation_;
    }
    world_stale_ = false;
}

uint64_t SceneObject::transform_version() const {
    // Only a fresh world is marked stale again (and counted) by the next change.
    if (world_stale_) update_world();
    return transform_version_;
}

const Quat& SceneObject::local_rotation() const {
    if (local_stale_) update_local();
    return local_rotation_;
}

const Mat4& SceneObject::local_matrix() const {
    if (local_stale_) update_local();
    return local_matrix_;
}

const Mat4& SceneObject::world_matrix() const {
    if (world_stale_) update_world();
    return world_matrix_;
}

const Quat& SceneObject::rotation() const {
    if (world_stale_) update_world();
    return world_rotation_;
}

const Mat4& SceneObject::world_inverse() const {
    if (world_stale_) update_world();
    if (inverse_stale_) {
        // Inverting is put off until someone asks, and the result is kept for later calls. It
        // comes after the world refresh because it is taken from that matrix.
        world_inverse_ = glm::inverse(world_matrix_);
        inverse_stale_ = false;
    }
    return world_inverse_;
}

// Needs a parent. The 1 in w lets the parent's translation apply to the point.
Vec3 SceneObject::position_below_parent() const {
    return Vec3(parent_->world_matrix() * Vec4(local_position_, 1.0f));
}

void SceneObject::set_position_below_parent(Vec3 world) {
    set_local_position(Vec3(parent_->world_inverse() * Vec4(world, 1.0f)));
}

Vec3 SceneObject::local_euler() const {
    return {normalize_degrees(local_euler_.x), normalize_degrees(local_euler_.y),
            normalize_degrees(local_euler_.z)};
}

Vec3 SceneObject::euler() const {
    if (!parent_) return local_euler();
    // Flat hierarchies (only z turns) add up exactly; anything else goes
    // through the quaternion.
    bool flat = true;
    float z = 0;
    // Sums z from this object up to the root: 350 here under a parent at 20 gives 370, which
    // normalizes to 10.
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o->local_euler_.x != 0 || o->local_euler_.y != 0) flat = false;
        z += o->local_euler_.z;
    }
    if (flat) return {0, 0, normalize_degrees(z)};
    return euler_from_quat(rotation());
}

void SceneObject::set_rotation(const Quat& world) {
    // World is parent * local, so the parent's inverse goes on the left to leave the local part.
    Quat local = parent_ ? glm::inverse(parent_->rotation()) * world : world;
    set_local_euler(euler_from_quat(local));
}

void SceneObject::set_euler(Vec3 e) {
    if (!parent_) return set_local_euler(e);
    bool flat = e.x == 0 && e.y == 0;
    float parent_z = 0;
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o->local_euler_.x != 0 || o->local_euler_.y != 0) flat = false;
        parent_z += o->local_euler_.z;
    }
    // A world z of 90 under parents that add up to 30 stores 60. The angle is stored as it comes;
    // local_euler() normalizes on reading.
    if (flat) return set_local_euler({0, 0, e.z - parent_z});
    set_rotation(quat_from_euler(e));
}

void SceneObject::rotate(Vec3 e) {
    if (e.x == 0 && e.y == 0 && local_euler_.x == 0 && local_euler_.y == 0)
        return set_local_euler({local_euler_.x, local_euler_.y, local_euler_.z + e.z});
    // The new turn multiplies on the right, so it goes about the object's own axes.
    set_local_euler(euler_from_quat(local_rotation() * quat_from_euler(e)));
}

Vec3 SceneObject::right() const { return glm::normalize(rotation() * Vec3(1, 0, 0)); }

}  // namespace eng
