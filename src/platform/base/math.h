// The engine's maths types: glm vectors and quaternions under the names the game code uses,
// and the engine's Euler convention (degrees, applied z, then x, then y, reported in 0..360).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gy {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, a};
  }
};

inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kForward{0, 0, 1};

// Rotation from Euler angles in degrees: about z first, then x, then y.
Quaternion EulerToQuaternion(Vector3 degrees);
// Euler angles in degrees, each in [0, 360), such that EulerToQuaternion gives q back.
Vector3 QuaternionToEuler(Quaternion q);
Quaternion AngleAxis(float degrees, Vector3 axis);
// Wraps an angle in degrees into [0, 360).
float Repeat360(float degrees);

}  // namespace gy
