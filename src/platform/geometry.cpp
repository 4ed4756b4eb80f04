/*
 * Converts colours to and from text and does the matrix work for 2D placement. ParseColor reads
 * back what ToHex writes, so a colour survives the round trip to within the clamping and 8-bit
 * rounding of its channels. Transform2D::Make sets the sign convention of the matrix, and
 * RotationDegrees and Scale undo it, so the three have to change together.
 */
#include "platform/geometry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <numbers>

namespace wd {

namespace {

struct NamedColor {
    const char* name;
    std::uint8_t r, g, b;
};

// The colour names accepted by rich-text tags and data files.
constexpr std::array<NamedColor, 16> kNamedColors{{
    {"black", 0, 0, 0},        {"white", 255, 255, 255},  {"red", 255, 0, 0},
    {"green", 0, 128, 0},      {"blue", 0, 0, 255},       {"yellow", 255, 255, 0},
    {"orange", 255, 165, 0},   {"purple", 128, 0, 128},   {"grey", 128, 128, 128},
    {"gray", 128, 128, 128},   {"cyan", 0, 255, 255},     {"magenta", 255, 0, 255},
    {"lime", 0, 255, 0},       {"brown", 165, 42, 42},    {"navy", 0, 0, 128},
    {"silver", 192, 192, 192},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Channels are clamped, then rounded: 0.5 gives 127.5, which becomes 128 and is written as 80.
// Alpha is left out when it rounds to 255, so 0.999 is written as opaque.
std::string Color::ToHex() const {
    auto channel = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char buffer[12];
    if (channel(a) == 255) {
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", channel(r), channel(g), channel(b));
    } else {
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", channel(r), channel(g),
                      channel(b), channel(a));
    }
    return buffer;
}

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        if (text.size() != 6 && text.size() != 8) return std::nullopt;
        // Alpha stays at 255 when only six digits are given.
        std::array<int, 4> channels{0, 0, 0, 255};
        for (std::size_t i = 0; i < text.size() / 2; ++i) {
            const int hi = HexDigit(text[2 * i]);
            const int lo = HexDigit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i] = hi * 16 + lo;
        }
        return Color::Rgb(static_cast<std::uint8_t>(channels[0]),
                          static_cast<std::uint8_t>(channels[1]),
                          static_cast<std::uint8_t>(channels[2]),
                          static_cast<std::uint8_t>(channels[3]));
    }
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    for (const NamedColor& named : kNamedColors) {
        if (lower == named.name) return Color::Rgb(named.r, named.g, named.b);
    }
    return std::nullopt;
}

// The scale acts first, then the rotation, then the move. At 90 degrees and scale 1, a=0, b=-1,
// c=1 and d=0, so (1, 0) goes to (0, -1), which is up on screen.
Transform2D Transform2D::Make(Vec2 position, float rotationDegrees, Vec2 scale) {
    // Counter-clockwise on screen with y pointing down means the usual
    // rotation matrix with the sine negated.
    const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    Transform2D t;
    t.a = cs * scale.x;
    t.b = -sn * scale.x;
    t.c = sn * scale.y;
    t.d = cs * scale.y;
    t.tx = position.x;
    t.ty = position.y;
    return t;
}

// The offset of o passes through this matrix before this offset is added, so the order of the
// operands matters.
Transform2D Transform2D::operator*(const Transform2D& o) const {
    Transform2D t;
    t.a = a * o.a + c * o.b;
    t.b = b * o.a + d * o.b;
    t.c = a * o.c + c * o.d;
    t.d = b * o.c + d * o.d;
    t.tx = a * o.tx + c * o.ty + tx;
    t.ty = b * o.tx + d * o.ty + ty;
    return t;
}

// The result lies within -180..180, and a negative x scale shows up as an extra half turn.
float Transform2D::RotationDegrees() const {
    return std::atan2(-b, a) * 180.0f / std::numbers::pi_v<float>;
}

// These are column lengths, so a mirrored axis loses its sign.
Vec2 Transform2D::Scale() const {
    return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)};
}

}  // namespace wd
