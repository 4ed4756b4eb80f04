#include "app/screenshot.h"

#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "app/picture_cache.h"
#include "app/renderer.h"

namespace wd {

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// Writes `canvas` (RGBA32) as a PNG. A screenshot is made to be looked at
// or compared, not shipped: the quickest compression that still shrinks it
// is worth more than the last few per cent of its size.
bool WritePng(const SDL_Surface& canvas, const std::string& file, std::string& error) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows(static_cast<std::size_t>(canvas.h));
    for (int y = 0; y < canvas.h; ++y) {
        rows[static_cast<std::size_t>(y)] = static_cast<png_bytep>(canvas.pixels) + y * canvas.pitch;
    }
    bool written = false;
    // libpng reports a failure (a full disc) by jumping back here.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_compression_level(png, 1);
        // Each row against the one above: the canvas's flat fills and
        // gradients shrink well, at little cost.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.w), static_cast<png_uint_32>(canvas.h), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                     PNG_FILTER_TYPE_BASE);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        written = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (std::fclose(out) != 0) written = false;
    if (!written) {
        error = "cannot write " + file;
        std::remove(file.c_str());
    }
    return written;
}

// Draws with `draw` onto a fresh canvas and saves it. `decoder`, if any,
// holds pictures decoded ahead.
bool Capture(const std::string& file, std::string& error, const std::function<void(Renderer&)>& draw,
             PictureDecoder* decoder = nullptr) {
    std::unique_ptr<SDL_Surface, SurfaceDeleter> canvas(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas) {
        error = std::string("cannot make a picture in memory: ") + SDL_GetError();
        return false;
    }
    std::unique_ptr<SDL_Renderer, RendererDeleter> software(SDL_CreateSoftwareRenderer(canvas.get()));
    if (!software) {
        error = std::string("cannot draw offscreen: ") + SDL_GetError();
        return false;
    }
    {
        // The renderer's textures go before the SDL renderer that made them.
        Renderer renderer(software.get());
        renderer.Pictures().UseDecoder(decoder);
        draw(renderer);
        SDL_RenderPresent(software.get());
    }
    return WritePng(*canvas, file, error);
}

}  // namespace

bool SaveScreenshot(Object& root, const std::string& file, std::string& error) {
    return Capture(file, error, [&root](Renderer& renderer) { renderer.Draw(root); });
}

bool SaveScreenshot(Engine& engine, const std::string& file, std::string& error) {
    // The pictures are decoded side by side while the canvas is made.
    PictureDecoder decoder(PicturesOnScreen(engine.Root()));
    return Capture(file, error, [&engine](Renderer& renderer) {
        renderer.DrawWithAdvert(engine);
        // Texts measured at new heights move what their size fitters hold:
        // lay out again and draw what the player would see next.
        if (renderer.MeasuredNewHeights()) {
            engine.UpdateLayout();
            renderer.DrawWithAdvert(engine);
        }
    }, &decoder);
}

}  // namespace wd
