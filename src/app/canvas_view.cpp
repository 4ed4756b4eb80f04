/*
 * Fits the 1920x1080 canvas into an output of another size and maps pointer positions back onto
 * it. WindowToCanvas goes through FitCanvas, so the pointer and the picture share one scale and
 * one offset.
 */
#include "app/canvas_view.h"

#include <algorithm>
#include <cmath>

namespace wd {

CanvasView FitCanvas(int outputWidth, int outputHeight) {
    CanvasView view;
    if (outputWidth <= 0 || outputHeight <= 0) return view;
    const float byWidth = static_cast<float>(outputWidth) / kCanvasWidth;
    const float byHeight = static_cast<float>(outputHeight) / kCanvasHeight;
    view.scale = std::min(byWidth, byHeight);
    // The offset is in canvas units: 1920x1200 gives scale 1 and viewportY (1200 - 1080) / 2 = 60.
    view.viewportX = static_cast<int>(std::floor((outputWidth / view.scale - kCanvasWidth) / 2.0f));
    view.viewportY = static_cast<int>(std::floor((outputHeight / view.scale - kCanvasHeight) / 2.0f));
    return view;
}

Vec2 WindowToCanvas(Vec2 point, int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return point;
    const CanvasView view = FitCanvas(outputWidth, outputHeight);
    // Window units become output pixels first: a 960 wide window on a 1920 wide output has density
    // 2.
    const float densityX = static_cast<float>(outputWidth) / static_cast<float>(windowWidth);
    const float densityY = static_cast<float>(outputHeight) / static_cast<float>(windowHeight);
    return {point.x * densityX / view.scale - static_cast<float>(view.viewportX),
            point.y * densityY / view.scale - static_cast<float>(view.viewportY)};
}

void MinimumWindowSize(int desktopWidth, int desktopHeight, int& width, int& height) {
    width = kCanvasWidth / 2;
    height = kCanvasHeight / 2;
    // A desktop smaller than that gets the largest 16:9 window it holds.
    if (desktopWidth > 0 && desktopHeight > 0 && (desktopWidth < width || desktopHeight < height)) {
        // Multiplying before dividing keeps the integer ratio: a desktop of 800x600 gives min(800,
        // 1066) = 800, then a height of 450.
        width = std::min(desktopWidth, desktopHeight * kCanvasWidth / kCanvasHeight);
        height = width * kCanvasHeight / kCanvasWidth;
    }
}

}  // namespace wd
