#pragma once
// A vector of the client's axes: positions in m, velocities in m/s.

#include <cmath>

namespace murvane {

struct Vector3 {
    double x = 0.0, y = 0.0, z = 0.0;

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(double s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(double s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }

    constexpr double dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr Vector3 cross(const Vector3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    double length() const { return std::sqrt(dot(*this)); }
    Vector3 normalized() const { return *this / length(); }
    /// The part of this vector along `onto`.
    Vector3 projectedOnto(const Vector3& onto) const { return onto * (dot(onto) / onto.dot(onto)); }
    /// Rotated by angle about the unit vector axis (Rodrigues).
    Vector3 rotatedAbout(const Vector3& axis, double angle) const {
        const double c = std::cos(angle), s = std::sin(angle);
        return *this * c + axis.cross(*this) * s + axis * (axis.dot(*this) * (1.0 - c));
    }
};

}  // namespace murvane
