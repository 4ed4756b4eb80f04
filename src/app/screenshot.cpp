#include "app/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <memory>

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
    if (IMG_SavePNG(canvas.get(), file.c_str()) != 0) {
        error = "cannot write " + file + ": " + IMG_GetError();
        return false;
    }
    return true;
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
