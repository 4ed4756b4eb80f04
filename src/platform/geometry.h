// Small value types shared by the whole engine layer: points, colours and
// 2D affine transforms on the 1920x1080 reference canvas.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wd {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float k) const { return {x * k, y * k}; }
    bool operator==(const Vec2&) const = default;
};

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// An RGBA colour with channels in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    static Color White() { return {1, 1, 1, 1}; }
    static Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA".
    std::string ToHex() const;
};

// Parses "#RRGGBB", "#RRGGBBAA" or a colour name ("Red", "green", ...).
std::optional<Color> ParseColor(std::string_view text);

// 2D affine transform: p' = [a c; b d] p + [tx ty]. Screen axes: x right,
// y down; a positive rotation turns counter-clockwise as seen on screen.
struct Transform2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform2D Make(Vec2 position, float rotationDegrees, Vec2 scale);
    Transform2D operator*(const Transform2D& o) const;  // this after o
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float RotationDegrees() const;
    Vec2 Scale() const;
};

}  // namespace wd
