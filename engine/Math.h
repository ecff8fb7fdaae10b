/*
 * Small value types for vectors, colours and rectangles, with scalar helpers beside them. The
 * compound operators go through the plain ones, so each formula stands once. The == operators
 * compare floats exactly; Approximately is the one with a tolerance. The Lerp members of the
 * vectors and the colour leave t unlimited, while Mathf::Lerp holds it to 0-1.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine
{

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float ax, float ay) : x(ax), y(ay) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Division does not test s, so callers pass a nonzero value.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector2&) const = default;

    // Component-wise product, as scales and anchor spans need.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from (0, 0) to (10, 20), t = 1.5 gives (15, 30).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float ax, float ay, float az = 0.0f) : x(ax), y(ay), z(az) {}
    // Not explicit, so a Vector2 can stand where a Vector3 is expected, with z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 XY() const { return {x, y}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color
{
    // A default colour is opaque white, unlike the vectors and the rectangle, which start at zero.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float ar, float ag, float ab, float aa = 1.0f) : r(ar), g(ag), b(ab), a(aa) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0-255 channels, as colours are written in data files.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255)
    {
        // 255 becomes 1 and 51 becomes 0.2; numbers outside 0-255 are not clamped.
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }
    // Alpha is blended like the other channels, without premultiplying.
    static constexpr Color Lerp(Color x, Color y, float t)
    {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// An axis-aligned rectangle: (x, y) is the lower-left corner, y grows upwards.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    // The far edges are derived from the size, so changing x or y moves the rectangle and keeps
    // its extent.
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const
    {
        // The edges count as inside, so a point on an edge shared by two rectangles is in both.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;

    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static constexpr Rect Intersect(Rect a, Rect b)
    {
        const float x0 = std::max(a.XMin(), b.XMin());
        const float y0 = std::max(a.YMin(), b.YMin());
        const float x1 = std::min(a.XMax(), b.XMax());
        const float y1 = std::min(a.YMax(), b.YMax());
        // Rectangles that merely touch do not meet: x spans 0-10 and 10-20 give x0 = x1 = 10 and
        // so a zero size.
        if (x1 <= x0 || y1 <= y0)
        {
            return {x0, y0, 0.0f, 0.0f};
        }
        // For x spans 0-10 and 6-20, x0 = 6 and x1 = 10, so the overlap is 4 wide.
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

namespace Mathf
{
constexpr float Pi = 3.14159265358979323846f;
constexpr float Clamp(float v, float lo, float hi)
{
    // Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v)
{
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t)
{
    // With a = 0, b = 10 and t = 1.5 this gives 10, where LerpUnclamped gives 15.
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
inline bool Approximately(float a, float b, float eps = 1e-5f)
{
    // The tolerance is absolute. Near 1000 neighbouring floats are about 6e-5 apart, so there the
    // default eps accepts equal values only.
    return std::fabs(a - b) <= eps;
}
} // namespace Mathf

} // namespace engine
