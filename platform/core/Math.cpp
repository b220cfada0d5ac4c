/*
 * Builds, combines and applies rotations and 4x4 matrices. Angles are degrees at the interface and
 * radians inside. Matrices are stored column by column, and a product of quaternions or matrices
 * applies its right-hand factor first. The axis order in fromEuler, the formulas in toEuler and
 * the layout shared by trs, point and the matrix product depend on one another, so a change to one
 * needs the others changed too.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <numbers>

namespace pb {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// The axis must have length 1 for the result to be a unit quaternion. A quaternion holds half the
// angle: 90 degrees about y gives sin 45 and cos 45, so (0, 0.707, 0, 0.707).
Quat axisAngle(float ax, float ay, float az, float degrees) {
    const float h = degrees * kDeg * 0.5f;
    const float s = std::sin(h);
    return {ax * s, ay * s, az * s, std::cos(h)};
}

Quat normalized(Quat q) {
    const float n = std::sqrt(q.dot(q));
    // A zero length falls back to a default Quat rather than dividing by zero.
    if (n <= 0) return {};
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}
}  // namespace

Quat Quat::fromEuler(Vec3 d) {
    // Read from the right: the turn about z acts first, then x, then y.
    return axisAngle(0, 1, 0, d.y) * axisAngle(1, 0, 0, d.x) * axisAngle(0, 0, 1, d.z);
}

Vec3 Quat::toEuler() const {
    // Inverse of fromEuler (y * x * z order).
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    const float ex = std::asin(sinX);
    float ey, ez;
    // Near 90 degrees up or down on x (within about 0.8), the y and z turns share an axis and only
    // their combination can be known. The other branch gives all of it to y and sets z to 0.
    if (std::abs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    // Negative angles move up a full turn, so -90 comes back as 270; angles read back may differ
    // from those given to fromEuler.
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(ex / kDeg), wrap(ey / kDeg), wrap(ez / kDeg)};
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
    // The vector travels as a quaternion with w 0, and the sandwich product turns it.
    const Quat p{v.x, v.y, v.z, 0};
    const Quat r = (*this) * p * inverse();
    return {r.x, r.y, r.z};
}

float Quat::angle(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value. The cap at 1 keeps rounding from
    // pushing acos out of its domain, which would give NaN.
    const float d = std::min(std::abs(a.dot(b)), 1.0f);
    // Rotations this close are the same one; acos would report float noise as degrees.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return 2.0f * std::acos(d) / kDeg;
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    float d = a.dot(b);
    // Negating b keeps its rotation but takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Here the sine used as a divisor below nears zero, so a straight blend is used, and
    // normalized because blending shortens the quaternion.
    if (d > 0.9995f) {
        return normalized({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                           a.w + (b.w - a.w) * t});
    }
    const float th = std::acos(d);
    const float s = std::sin(th);
    const float wa = std::sin((1 - t) * th) / s;
    const float wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float total = angle(from, to);
    // Returning the target itself ends the motion exactly, without overshoot. With 90 degrees to
    // go and a limit of 30, the step below is slerp at one third; a negative limit counts as 0 and
    // stays at from.
    if (total <= 0.0f || total <= maxDegrees) return to;
    return slerp(from, to, std::max(0.0f, maxDegrees) / total);
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each scale factor multiplies a whole column, so a point is scaled first, then rotated, then
    // moved by the translation in m[12] to m[14].
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            // Element (row, column) lives at column * 4 + row, so this is row of the left matrix
            // times column c of o.
            for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

Vec3 Mat4::point(Vec3 p) const {
    // The point counts as having w 1, which adds the translation; the bottom row is ignored and
    // nothing is divided by w.
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Mat4 Mat4::inverse() const {
    // General 4x4 inverse; a zero scale gives back the identity rather than infinities.
    const float* a = m;
    float inv[16];
    // inv collects the signed cofactors already transposed; dividing them by the determinant gives
    // the inverse.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // The determinant shrinks with the product of the scales: a uniform 0.001 gives about 1e-9 and
    // is still inverted, but one zero scale makes it 0 and returns r as constructed.
    if (std::abs(det) < 1e-20f) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace pb
