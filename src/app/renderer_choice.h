// Whether the window draws through the GL driver or with SDL's own software
// renderer. A GL driver that is itself a software rasterizer (a machine
// without a working GPU driver, a remote desktop) holds some 100 MB of code,
// compiled shaders and buffers that SDL's renderer does without; but it
// spreads a frame over several threads, and the software renderer draws on
// one, so the reveal and the cards move at a third of the frame rate there.
// Smooth wishes come first: the window draws through GL unless
// $WISHES_DISHES_RENDERER asks for "software", or for "auto" (the software
// renderer when the GL driver is a software rasterizer), for a machine short
// of memory. No SDL here, so it runs in tests.
#pragma once

#include <string>
#include <string_view>

namespace wd {

enum class RendererKind { Accelerated, Software };

// What $WISHES_DISHES_RENDERER asks for; None is the default, GL.
enum class RendererOverride { None, Gl, Software, Auto };

inline constexpr const char* kRendererVariable = "WISHES_DISHES_RENDERER";

// Reads the variable's value: unset or empty is None, "gl" and "software"
// (in any case, spaces around ignored) force that renderer, "auto" chooses
// by the GL driver. Anything else is None, with `error` saying what was
// expected.
RendererOverride ParseRendererOverride(const char* value, std::string& error);

// True for the GL_RENDERER string of a driver that rasterizes on the
// processor; an empty or unknown string is taken as a GPU.
bool IsSoftwareRasterizer(std::string_view glRenderer);

// The renderer to draw with once the GL driver has said what it is
// (`glRenderer`, empty when it could not be asked).
RendererKind ChooseRenderer(RendererOverride override, std::string_view glRenderer);

}  // namespace wd
