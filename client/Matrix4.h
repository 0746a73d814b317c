#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace Client {

// A 4x4 matrix in the column-major layout OpenGL takes: element (row r, column c) is
// M[c * 4 + r]. Points are columns, so A * B applies B first.
struct Matrix4 {
    float M[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    // The columns are the images of x, y and z and the translation.
    static Matrix4 FromColumns(const Core::Vector3& x, const Core::Vector3& y, const Core::Vector3& z,
                               const Core::Vector3& translation);
    // Scale first, then rotation, then translation.
    static Matrix4 TRS(const Core::Vector3& translation, const Core::Quaternion& rotation, const Core::Vector3& scale);
    static Matrix4 Translation(const Core::Vector3& translation);
    static Matrix4 Scale(const Core::Vector3& scale);
    // A perspective projection into OpenGL clip space; field of view vertical, in degrees.
    static Matrix4 Perspective(float verticalFieldOfView, float aspect, float nearClip, float farClip);
    // From the world into OpenGL's eye space for a camera at position whose forward is its +z.
    // The world keeps x right, y up and z forward while eye space looks down -z, so z is
    // mirrored, which also turns every triangle's winding around (see SceneRenderer).
    static Matrix4 View(const Core::Vector3& position, const Core::Quaternion& rotation);

    float At(int row, int column) const { return M[column * 4 + row]; }
    float& At(int row, int column) { return M[column * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const;
    // w = 1, without the perspective divide.
    Core::Vector3 TransformPoint(const Core::Vector3& p) const;
    Core::Vector3 TransformDirection(const Core::Vector3& d) const;
};

// Where a world point lands on a screen of the given size in pixels (x right, y down).
struct ScreenPoint {
    float X = 0.0f;
    float Y = 0.0f;
    // Normalised device depth in [-1, 1]; meaningful only when InFront.
    float Depth = 0.0f;
    // False for points behind the camera (or on its plane), which have no place on screen.
    bool InFront = false;
};

ScreenPoint ProjectToScreen(const Matrix4& viewProjection, const Core::Vector3& world, float width, float height);

} // namespace Client
