/*
 * Builds the matrices that take a point from model to world to eye to clip space, and maps the
 * result to pixels. ProjectToScreen expects the product Perspective * View, in that order.
 * TransformPoint leaves out the bottom row, so ProjectToScreen computes w itself before it
 * divides.
 */
#include "client/Matrix4.h"

#include <cmath>

namespace Client {

Matrix4 Matrix4::FromColumns(const Core::Vector3& x, const Core::Vector3& y, const Core::Vector3& z,
                             const Core::Vector3& translation) {
    Matrix4 m;
    const Core::Vector3* columns[4] = {&x, &y, &z, &translation};
    for (int c = 0; c < 4; ++c) {
        m.At(0, c) = columns[c]->x;
        m.At(1, c) = columns[c]->y;
        m.At(2, c) = columns[c]->z;
        m.At(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    return m;
}

Matrix4 Matrix4::TRS(const Core::Vector3& translation, const Core::Quaternion& rotation, const Core::Vector3& scale) {
    // Each column is a unit axis after scaling and then turning, so scale acts along the object's
    // own axes.
    return FromColumns(rotation * Core::Vector3{scale.x, 0, 0}, rotation * Core::Vector3{0, scale.y, 0},
                       rotation * Core::Vector3{0, 0, scale.z}, translation);
}

Matrix4 Matrix4::Translation(const Core::Vector3& translation) {
    return FromColumns(Core::Vector3::Right(), Core::Vector3::Up(), Core::Vector3::Forward(), translation);
}

Matrix4 Matrix4::Scale(const Core::Vector3& scale) {
    return FromColumns({scale.x, 0, 0}, {0, scale.y, 0}, {0, 0, scale.z}, Core::Vector3::Zero());
}

Matrix4 Matrix4::Perspective(float verticalFieldOfView, float aspect, float nearClip, float farClip) {
    // Dividing by 360 rather than 180 halves the angle on the way to radians: 90 degrees gives tan
    // 45 = 1, so f is 1.
    const float f = 1.0f / std::tan(verticalFieldOfView * 3.14159265f / 360.0f);
    Matrix4 m;
    // A new matrix is the identity, and its 1 at (3, 3) would otherwise be added to w.
    for (float& v : m.M)
        v = 0.0f;
    m.At(0, 0) = f / aspect;
    m.At(1, 1) = f;
    // These two map the near plane to -1 and the far plane to 1 after the divide. For near 1 and
    // far 3 they are -2 and -3: eye z -1 gives (2 - 3) / 1 = -1, and z -3 gives (6 - 3) / 3 = 1.
    m.At(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    m.At(2, 3) = 2.0f * farClip * nearClip / (nearClip - farClip);
    // Makes w equal to -z, the distance ahead of the camera.
    m.At(3, 2) = -1.0f;
    return m;
}

Matrix4 Matrix4::View(const Core::Vector3& position, const Core::Quaternion& rotation) {
    const Core::Quaternion inverse = Core::Quaternion::Inverse(rotation);
    const Core::Vector3 x = inverse * Core::Vector3::Right();
    const Core::Vector3 y = inverse * Core::Vector3::Up();
    const Core::Vector3 z = inverse * Core::Vector3::Forward();
    // Rows of the inverse rotation, with the forward row negated for eye space's -z.
    Matrix4 m = FromColumns({x.x, x.y, -x.z}, {y.x, y.y, -y.z}, {z.x, z.y, -z.z}, Core::Vector3::Zero());
    // The move comes before the turn, so the offset has to be turned as well. An unrotated camera
    // at z -5 gets t.z = -5, which puts the world's origin 5 ahead.
    const Core::Vector3 t = m.TransformDirection(-position);
    m.At(0, 3) = t.x;
    m.At(1, 3) = t.y;
    m.At(2, 3) = t.z;
    return m;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += At(row, k) * o.At(k, c);
            r.At(row, c) = sum;
        }
    return r;
}

Core::Vector3 Matrix4::TransformPoint(const Core::Vector3& p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Core::Vector3 Matrix4::TransformDirection(const Core::Vector3& d) const {
    return {At(0, 0) * d.x + At(0, 1) * d.y + At(0, 2) * d.z, At(1, 0) * d.x + At(1, 1) * d.y + At(1, 2) * d.z,
            At(2, 0) * d.x + At(2, 1) * d.y + At(2, 2) * d.z};
}

ScreenPoint ProjectToScreen(const Matrix4& viewProjection, const Core::Vector3& world, float width, float height) {
    const Core::Vector3 clip = viewProjection.TransformPoint(world);
    const float w = viewProjection.At(3, 0) * world.x + viewProjection.At(3, 1) * world.y +
                    viewProjection.At(3, 2) * world.z + viewProjection.At(3, 3);
    ScreenPoint point;
    // Written as a negated comparison so that a NaN w is refused too.
    if (!(w > 1e-6f))
        return point;
    point.InFront = true;
    // Maps -1 to 1 onto the screen's size, with y flipped because rows run downwards: clip.y / w
    // of 1 gives Y 0, and -1 gives height. Points off screen keep their values beyond these
    // limits.
    point.X = (clip.x / w * 0.5f + 0.5f) * width;
    point.Y = (0.5f - clip.y / w * 0.5f) * height;
    point.Depth = clip.z / w;
    return point;
}

} // namespace Client
