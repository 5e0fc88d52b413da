#include "platform/core/math.h"

#include <cmath>

namespace eng {

float normalize_degrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

namespace {
// A turn about one axis. Most objects turn about z alone, and every frame
// each object the physics moves is turned again: a turn of +0 is made as
// angleAxis makes it (cos 0 = 1, the axis times sin 0 = +0), to the last
// bit, without taking the sine and cosine.
Quat about(float degrees, Vec3 axis) {
    if (degrees == 0.0f && !std::signbit(degrees)) return Quat(1.0f, axis * 0.0f);  // +0 only
    return glm::angleAxis(degrees * kDegToRad, axis);
}
}  // namespace

Quat quat_from_euler(Vec3 e) {
    Quat qx = about(e.x, Vec3(1, 0, 0));
    Quat qy = about(e.y, Vec3(0, 1, 0));
    Quat qz = about(e.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 euler_from_quat(const Quat& q) {
    // Matrix of R = Ry * Rx * Rz; read the angles back from its entries.
    glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    float sx = -m[2][1];
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold everything into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {normalize_degrees(x * kRadToDeg), normalize_degrees(y * kRadToDeg),
            normalize_degrees(z * kRadToDeg)};
}

}  // namespace eng
