#include "app/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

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

// An SDL stream that collects what is written into `bytes`, so that the PNG
// is whole in memory before any of it reaches the disk.
struct MemorySink {
    static SDL_RWops* Open(std::vector<unsigned char>& bytes) {
        SDL_RWops* stream = SDL_AllocRW();
        if (stream == nullptr) return nullptr;
        stream->type = SDL_RWOPS_UNKNOWN;
        stream->hidden.unknown.data1 = &bytes;
        stream->size = [](SDL_RWops* s) -> Sint64 { return static_cast<Sint64>(Bytes(s).size()); };
        stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
            // Only "where am I" is answered; the PNG is written front to back.
            if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) {
                return static_cast<Sint64>(Bytes(s).size());
            }
            return SDL_SetError("a screenshot is written front to back");
        };
        stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
            const auto* from = static_cast<const unsigned char*>(data);
            Bytes(s).insert(Bytes(s).end(), from, from + size * count);
            return count;
        };
        stream->close = [](SDL_RWops* s) -> int {
            SDL_FreeRW(s);
            return 0;
        };
        return stream;
    }
    static std::vector<unsigned char>& Bytes(SDL_RWops* stream) {
        return *static_cast<std::vector<unsigned char>*>(stream->hidden.unknown.data1);
    }
};

// Draws with `draw` onto a fresh canvas and saves it.
bool Capture(const std::string& file, std::string& error, const std::function<void(Renderer&)>& draw) {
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
        draw(renderer);
        SDL_RenderPresent(software.get());
    }
    std::vector<unsigned char> png;
    SDL_RWops* sink = MemorySink::Open(png);
    if (sink == nullptr || IMG_SavePNG_RW(canvas.get(), sink, 1) != 0) {
        error = "cannot make the PNG for " + file + ": " + IMG_GetError();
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
    return Capture(file, error, [&engine](Renderer& renderer) {
        renderer.DrawWithAdvert(engine);
        // Texts measured at new heights move what their size fitters hold:
        // lay out again and draw what the player would see next.
        if (renderer.MeasuredNewHeights()) {
            engine.UpdateLayout();
            renderer.DrawWithAdvert(engine);
        }
    });
}

}  // namespace wd
