#include "engine/core/Math.hpp"

namespace engine {

namespace {
// A turn about an axis of unit length: what AngleAxis gives for it to the bit, as
// normalizing such an axis leaves it as it is.
Quat TurnAbout(float degrees, Vec3 unitAxis) {
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {std::cos(half), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s};
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    return TurnAbout(degrees, axis.Normalized());
}

Quat Quat::Euler(Vec3 d) {
    // Spinning things set Euler angles every frame.
    Quat qx = TurnAbout(d.x, Vec3::Right());
    Quat qy = TurnAbout(d.y, Vec3::Up());
    Quat qz = TurnAbout(d.z, Vec3::Forward());
    return qy * qx * qz;
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-12f) return Identity();
    Vec3 r = Cross(up, f);
    if (r.SqrLength() < 1e-12f) {
        // Looking straight along `up`: any right axis will do.
        r = Cross(Vec3::Forward(), f);
        if (r.SqrLength() < 1e-12f) r = Vec3::Right();
    }
    r = r.Normalized();
    Vec3 u = Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {0.25f * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {(m21 - m12) / s, 0.25f * s, (m01 + m10) / s, (m02 + m20) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m02 - m20) / s, (m01 + m10) / s, 0.25f * s, (m12 + m21) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25f * s};
    }
    return q.Normalized();
}

float WrapDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    float sinX = 2.0f * (w * x - y * z);
    Vec3 e;
    if (std::fabs(sinX) < 0.99999f) {
        e.x = std::asin(sinX);
        e.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        e.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Gimbal lock: fold the roll into the yaw.
        e.x = std::copysign(kPi / 2, sinX);
        e.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        e.z = 0;
    }
    return {WrapDegrees(e.x * kRadToDeg), WrapDegrees(e.y * kRadToDeg),
            WrapDegrees(e.z * kRadToDeg)};
}

float Angle(Quat a, Quat b) {
    float d = std::fabs(Dot(a, b));
    if (d > 1.0f) d = 1.0f;
    return 2.0f * std::acos(d) * kRadToDeg;
}

Quat Slerp(Quat a, Quat b, float t) {
    float cosTheta = Dot(a, b);
    if (cosTheta < 0) {
        b = {-b.w, -b.x, -b.y, -b.z};
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(cosTheta);
    float sinTheta = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Quat{a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb}
        .Normalized();
}

}  // namespace engine
