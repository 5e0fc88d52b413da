#pragma once
// Vector types of the engine; everything is GLM underneath.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Colour with alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 1.0f / 57.29578f;

/// The same angle in [0, 360).
float normalize_degrees(float deg);

/// Rotation from Euler angles in degrees, applied z first, then x, then y.
Quat quat_from_euler(Vec3 euler_deg);
/// Euler angles in degrees, each in [0, 360), of the same convention.
Vec3 euler_from_quat(const Quat& q);

}  // namespace eng
