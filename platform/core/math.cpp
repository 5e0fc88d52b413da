#include "platform/core/math.h"

#include <cmath>

namespace eng {

float normalize_degrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Quat quat_from_euler(Vec3 e) {
    Quat qx = glm::angleAxis(e.x * kDegToRad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(e.y * kDegToRad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(e.z * kDegToRad, Vec3(0, 0, 1));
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
