#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Client {

// The game's vectors and rotations as the renderer's maths takes them. Both sides turn points
// the same way (a positive angle about +y takes +z towards +x), so only the layout changes.
inline glm::vec3 ToGlm(const Core::Vector3& v) { return {v.x, v.y, v.z}; }
inline glm::quat ToGlm(const Core::Quaternion& q) { return glm::quat(q.w, q.x, q.y, q.z); }

// The point a model matrix takes p to (w = 1, without a perspective divide).
inline Core::Vector3 TransformPoint(const glm::mat4& m, const Core::Vector3& p) {
    const glm::vec4 r = m * glm::vec4(p.x, p.y, p.z, 1.0f);
    return {r.x, r.y, r.z};
}

// Scale first, then rotation, then translation.
glm::mat4 ModelMatrix(const Core::Vector3& translation, const Core::Quaternion& rotation, const Core::Vector3& scale);
// The columns are the images of x, y and z and the translation.
glm::mat4 ColumnMatrix(const Core::Vector3& x, const Core::Vector3& y, const Core::Vector3& z,
                       const Core::Vector3& translation);
// From the world into OpenGL's eye space for a camera at position whose forward is its +z.
// The world keeps x right, y up and z forward while eye space looks down -z, so z is
// mirrored, which also turns every triangle's winding around (see SceneRenderer).
glm::mat4 ViewMatrix(const Core::Vector3& position, const Core::Quaternion& rotation);
// A perspective projection into OpenGL clip space; field of view vertical, in degrees.
glm::mat4 PerspectiveMatrix(float verticalFieldOfView, float aspect, float nearClip, float farClip);

// Where a world point lands on a screen of the given size in pixels (x right, y down).
struct ScreenPoint {
    float X = 0.0f;
    float Y = 0.0f;
    // Normalised device depth in [-1, 1]; meaningful only when InFront.
    float Depth = 0.0f;
    // False for points behind the camera (or on its plane), which have no place on screen.
    bool InFront = false;
};

ScreenPoint ProjectToScreen(const glm::mat4& viewProjection, const Core::Vector3& world, float width, float height);

} // namespace Client
