#include "app/screenshot.h"

#include <SDL.h>
#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Appends what libpng writes to the byte vector it was handed.
void AppendToBytes(png_structp writer, png_bytep data, png_size_t size) {
    auto& out = *static_cast<std::vector<unsigned char>*>(png_get_io_ptr(writer));
    out.insert(out.end(), data, data + size);
}

// The libpng calls, kept apart from anything with a destructor: libpng
// reports a failure by jumping back to the setjmp here.
bool WriteRows(png_structp png, png_infop info, png_bytepp rows, int width, int height,
               std::vector<unsigned char>* bytes) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, bytes, AppendToBytes, nullptr);
    png_set_compression_level(png, 1);
    // Each row against the one above: the canvas's flat fills and
    // gradients shrink well, at little cost.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    // The window shows every pixel opaque. The canvas's alpha is only what
    // the blends left in it (a quarter of a frame at 251-254 of 255): kept,
    // the picture would be faintly see-through.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_STRIP_FILLER_AFTER, nullptr);
    return true;
}

// Encodes `canvas` (RGBA32) as a PNG into `bytes`. A screenshot is made to
// be looked at or compared, not shipped: the quickest compression that still
// shrinks it is worth more than the last few per cent of its size.
bool EncodePng(const SDL_Surface& canvas, std::vector<unsigned char>& bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows(static_cast<std::size_t>(canvas.h));
    for (int y = 0; y < canvas.h; ++y) {
        rows[static_cast<std::size_t>(y)] = static_cast<png_bytep>(canvas.pixels) + y * canvas.pitch;
    }
    const bool encoded = png && info && WriteRows(png, info, rows.data(), canvas.w, canvas.h, &bytes);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return encoded;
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
    // The PNG is whole in memory before any of it reaches the disk.
    std::vector<unsigned char> png;
    if (!EncodePng(*canvas, png)) {
        error = "cannot make the PNG for " + file;
        return false;
    }
    return WriteWholeFile(file, png.data(), png.size(), error);
}

}  // namespace

bool WriteWholeFile(const std::string& file, const void* bytes, std::size_t size, std::string& error) {
    const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    const auto* next = static_cast<const unsigned char*>(bytes);
    std::size_t left = size;
    int failure = 0;
    while (left > 0 && failure == 0) {
        const ssize_t written = ::write(out, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failure = written < 0 ? errno : ENOSPC;
            break;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    struct stat about {};
    const bool regular = ::fstat(out, &about) == 0 && S_ISREG(about.st_mode);
    // A full disk may only show itself when the file is closed.
    if (::close(out) != 0 && failure == 0) failure = errno;
    if (failure == 0) return true;
    error = "cannot write " + file + ": " + std::strerror(failure);
    // Half a picture is no picture: it goes (a device such as /dev/full stays).
    if (regular && std::remove(file.c_str()) != 0) error += " (and the partial file could not be removed)";
    return false;
}

bool SaveScreenshot(Object& root, const std::string& file, std::string& error) {
    return Capture(file, error, [&root](Renderer& renderer) { renderer.Draw(root); });
}

bool SaveScreenshot(Engine& engine, const std::string& file, std::string& error) {
    // The pictures are decoded side by side while the canvas is made.
    PictureDecoder decoder(PicturesOnScreen(engine.Root(), FadedOut::Wanted));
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
