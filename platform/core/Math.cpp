/*
 * Converts a viewing direction into a quaternion and a quaternion back into Euler angles, handling
 * the directions where either conversion degenerates.
 */
#include "platform/core/Math.h"

namespace engine {

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = Normalized(forward);
    if (f.SqrLength() < 1e-12f) return Identity();
    Vec3 r = Normalized(Cross(up, f));
    // With the default up this happens when looking straight up or down: f = (0, 1, 0) then gives
    // u = (0, 0, -1).
    if (r.SqrLength() < 1e-12f) r = Vec3::Right();
    Vec3 u = Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by the largest component, keeping s well away from zero. Facing (0, 0,
    // -1) has trace -1 and m11 = 1, so the third branch gives s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Y * X * Z composition.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin returns NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    Vec3 e;
    e.x = std::asin(sinX);
    if (std::fabs(sinX) < 0.9999f) {
        e.y = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        e.z = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Gimbal lock: fold Z into Y.
        e.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        e.z = 0;
    }
    e = e * kRad2Deg;
    // A pitch of -10 is returned as 350.
    return {Repeat(e.x, 360.0f), Repeat(e.y, 360.0f), Repeat(e.z, 360.0f)};
}

}  // namespace engine
