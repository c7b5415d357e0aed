#pragma once
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

// World axes: x right, y up, z forward (left-handed).
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float len = Length();
        return len > 1e-8f ? *this / len : Vec3{};
    }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    constexpr Quat() = default;
    constexpr Quat(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Degrees; applied about z first, then x, then y (world axes).
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    // Rotation whose forward (z) points along `forward` and whose up leans to `up`.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

    constexpr Quat operator*(Quat o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
    // Rotates v. Inline with Normalized(): transforms and physics call them every frame.
    constexpr Vec3 operator*(Vec3 v) const {
        // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
        Vec3 u{x, y, z};
        Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    constexpr Quat Conjugate() const { return {w, -x, -y, -z}; }
    constexpr Quat Inverse() const { return Conjugate(); }  // unit quaternions only
    Quat Normalized() const {
        float len = std::sqrt(w * w + x * x + y * y + z * z);
        if (len < 1e-8f) return Identity();
        return {w / len, x / len, y / len, z / len};
    }
    // Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const;
    constexpr bool operator==(const Quat&) const = default;
};

constexpr float Dot(Quat a, Quat b) {
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}
// Angle in degrees between two orientations.
float Angle(Quat a, Quat b);
// Normalized linear interpolation along the shorter way. Inline: glides call it every
// frame.
inline Quat Lerp(Quat a, Quat b, float t) {
    if (Dot(a, b) < 0) b = {-b.w, -b.x, -b.y, -b.z};
    Quat q{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
           a.z + (b.z - a.z) * t};
    return q.Normalized();
}
// Spherical interpolation along the shorter way.
Quat Slerp(Quat a, Quat b, float t);

inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);

}  // namespace engine
