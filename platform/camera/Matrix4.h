/*
 * Provides the matrix arithmetic cameras need as a plain value type. The product and the point
 * transform both go through At, so the storage order is fixed in one place.
 */
#pragma once
// A 4×4 matrix, column-major (m[column * 4 + row]), for handing camera transforms to a renderer.

#include <array>

#include "platform/core/Math.h"

namespace engine {

struct Matrix4 {
    // Starts as the identity, and the camera's matrix builders rely on that for the cells they do
    // not set.
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    // Indices are not checked. At(0, 3), the x translation, is m[12].
    float& At(int row, int column) { return m[std::size_t(column * 4 + row)]; }
    float At(int row, int column) const { return m[std::size_t(column * 4 + row)]; }

    // In a * b, b acts on a point first, so camera space to clip space goes on the left.
    Matrix4 operator*(const Matrix4& o) const {
        Matrix4 r;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, col);
                r.At(row, col) = sum;
            }
        return r;
    }
    // The point with w = 1, divided by the resulting w.
    Vec3 TransformPoint(Vec3 p) const {
        float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
        float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
        float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
        float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
        // A w of 0 has no finite point, so the undivided coordinates are returned.
        return w != 0 ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
    }
};

}  // namespace engine
