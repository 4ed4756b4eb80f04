/*
 * Turns a setting's text and the GL driver's name into a choice of renderer. Both strings are
 * lowered before they are compared, so case never matters. The parsed override goes into the
 * choice first, and only Auto makes it look at the driver's name. Nothing is kept between calls.
 */
#include "app/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace wd {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 must reach
    // it as unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The result points into the caller's characters, so it must not outlive them; text of spaces
// alone comes back empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

RendererOverride ParseRendererOverride(const char* value, std::string& error) {
    error.clear();
    if (value == nullptr) return RendererOverride::None;
    const std::string wanted = Lower(Trimmed(value));
    if (wanted.empty()) return RendererOverride::None;
    if (wanted == "gl") return RendererOverride::Gl;
    if (wanted == "software") return RendererOverride::Software;
    if (wanted == "auto") return RendererOverride::Auto;
    // Quotes the value as it was given, before trimming and lowering, so that stray characters
    // show.
    error = std::string(kRendererVariable) + "=\"" + value +
            "\" is not a renderer (it takes \"gl\", \"software\" or \"auto\"); drawing through the GL driver";
    return RendererOverride::None;
}

bool IsSoftwareRasterizer(std::string_view glRenderer) {
    // Mesa's three (also when another layer such as zink runs over them and
    // names them in brackets), and the processor fallbacks other systems
    // hand out when no GPU driver is installed.
    static constexpr std::array<std::string_view, 7> kSoftware{
        "llvmpipe",    "softpipe",           "swrast", "software rasterizer", "software renderer",
        "gdi generic", "basic render driver",
    };
    const std::string name = Lower(glRenderer);
    // A word may stand anywhere in the name: "GDI Generic" is lowered and matches "gdi generic".
    // An empty name contains none of them, so Auto then picks Accelerated.
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&name](std::string_view word) { return name.find(word) != std::string::npos; });
}

RendererKind ChooseRenderer(RendererOverride override, std::string_view glRenderer) {
    switch (override) {
        case RendererOverride::None:
        case RendererOverride::Gl: return RendererKind::Accelerated;
        case RendererOverride::Software: return RendererKind::Software;
        case RendererOverride::Auto: break;
    }
    return IsSoftwareRasterizer(glRenderer) ? RendererKind::Software : RendererKind::Accelerated;
}

}  // namespace wd
