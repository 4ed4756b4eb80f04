// Where the 1920x1080 canvas sits in a window of any size: as large as fits,
// centred, with bars on the two other sides. It is worked out again from the
// window's actual sizes before every frame and for every pointer event, so a
// window that changes size (full screen on and off) can never leave the
// picture or the pointer on an old size. No SDL here, so it runs in tests.
#pragma once

#include "platform/geometry.h"

namespace wd {

struct CanvasView {
    // Output pixels per canvas pixel.
    float scale = 1.0f;
    // The canvas's top-left corner in output pixels, divided by `scale` and
    // whole, as the renderer's viewport takes it (in scaled units).
    int viewportX = 0;
    int viewportY = 0;
};

inline constexpr int kCanvasWidth = 1920;
inline constexpr int kCanvasHeight = 1080;

// The view for an output (drawable) of `outputWidth` x `outputHeight`
// pixels; a degenerate output gives the identity.
CanvasView FitCanvas(int outputWidth, int outputHeight);

// A point of a window of `windowWidth` x `windowHeight` (the pointer's
// coordinates, which differ from the output's pixels on a high-density
// screen) on the canvas. Points on the bars lie outside 0..1920 x 0..1080.
Vec2 WindowToCanvas(Vec2 point, int windowWidth, int windowHeight, int outputWidth, int outputHeight);

// The smallest window that keeps the smallest texts of the game readable
// (the canvas at half its size), and no larger than the desktop allows.
void MinimumWindowSize(int desktopWidth, int desktopHeight, int& width, int& height);

}  // namespace wd
