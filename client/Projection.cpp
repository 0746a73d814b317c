/*
 * Builds the matrices for placing bodies and viewing them through a camera, and maps world points
 * to the screen. Cameras here look along +z while glm's projection expects -z; ViewMatrix bridges
 * the two, so it and PerspectiveMatrix belong together.
 */
#include "client/Projection.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Client {

glm::mat4 ModelMatrix(const Core::Vector3& translation, const Core::Quaternion& rotation, const Core::Vector3& scale) {
    glm::mat4 m = glm::mat4_cast(ToGlm(rotation));
    // Scaling the columns applies the scale before the turn, the same as translation * rotation *
    // scale.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(ToGlm(translation), 1.0f);
    return m;
}

glm::mat4 ColumnMatrix(const Core::Vector3& x, const Core::Vector3& y, const Core::Vector3& z,
                       const Core::Vector3& translation) {
    return {glm::vec4(ToGlm(x), 0.0f), glm::vec4(ToGlm(y), 0.0f), glm::vec4(ToGlm(z), 0.0f),
            glm::vec4(ToGlm(translation), 1.0f)};
}

glm::mat4 ViewMatrix(const Core::Vector3& position, const Core::Quaternion& rotation) {
    // The inverse of the camera's pose, a turn and a move, is the transposed turn after the
    // move back.
    const glm::mat4 inverseTurn = glm::transpose(glm::mat4_cast(ToGlm(rotation)));
    // A point 5 units ahead lands at z = -5. The mirror also reverses the winding of triangles.
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return mirror * glm::translate(inverseTurn, -ToGlm(position));
}

glm::mat4 PerspectiveMatrix(float verticalFieldOfView, float aspect, float nearClip, float farClip) {
    return glm::perspective(glm::radians(verticalFieldOfView), aspect, nearClip, farClip);
}

ScreenPoint ProjectToScreen(const glm::mat4& viewProjection, const Core::Vector3& world, float width, float height) {
    const glm::vec4 clip = viewProjection * glm::vec4(ToGlm(world), 1.0f);
    ScreenPoint point;
    // Written as a negation so that NaN is rejected too, along with points at or behind the
    // camera.
    if (!(clip.w > 1e-6f))
        return point;
    point.InFront = true;
    point.X = (clip.x / clip.w * 0.5f + 0.5f) * width;
    // Screen y grows downwards: 0.5 in a height of 600 gives 150.
    point.Y = (0.5f - clip.y / clip.w * 0.5f) * height;
    point.Depth = clip.z / clip.w;
    return point;
}

} // namespace Client
