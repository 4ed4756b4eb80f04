// The pictures of the scene as textures of one SDL renderer, decoded from
// their files when they are first drawn, at the size they are drawn, and
// kept within a byte budget: the pictures unused for longest make room.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/geometry.h"
#include "platform/media.h"
#include "platform/object.h"

namespace wd {

// A size in pixels.
struct TextureSize {
    int width = 0;
    int height = 0;
    bool operator==(const TextureSize&) const = default;
};

// The size to decode a picture of `native` pixels at when it is drawn
// `drawn` canvas pixels large (0: not known, the native size). Small
// pictures keep their own size; a large one drawn smaller is decoded at the
// size drawn, never below a quarter of its own side.
TextureSize DecodeSize(TextureSize native, Vec2 drawn);

// The size the picture cache holds a picture of `native` pixels at when it
// first draws it `drawn` canvas pixels large; `square`: drawn whole and
// upright (PictureCache::Texture).
TextureSize HoldSize(TextureSize native, Vec2 drawn, bool square);

// The picture in `file` in RGBA32, scaled down to `size` when that is
// smaller than the file's own. Null, with the reason in `error`, when it
// cannot be read. Safe on any thread: it touches no renderer.
SDL_Surface* DecodePicture(const std::string& file, TextureSize size, std::string& error);

// What the picture cache reads from a picture's pixels besides the pixels
// themselves (see draw_list.h): whether it is opaque all over, else its
// opaque middle and the parts of it that show.
struct PictureShape {
    bool opaque = false;
    std::optional<SDL_Rect> inside;
    std::optional<std::vector<SDL_Rect>> visible;
};
PictureShape ShapeOf(SDL_Surface* surface);

// The picture in `file` read straight into a new texture of `target`, a
// band of rows at a time, so that its pixels are never held twice, with its
// shape read on the way into `shape`: only for a large PNG held at its own
// `size`, without a transparent colour. Null otherwise, or when it cannot
// be read (then the caller decodes it as any other).
SDL_Texture* ReadIntoTexture(SDL_Renderer* target, const std::string& file, TextureSize size, PictureShape& shape);
// Whether ReadIntoTexture() reads that picture (from its header only).
bool ReadableIntoTexture(const std::string& file, TextureSize size);

// A copy of `source` (32 bits, alpha in the top byte: RGBA32 or ARGB8888)
// scaled down to `size`, every pixel of the
// copy the average of the source pixels it covers (weighted by their alpha,
// so that transparent pixels lend no colour).
SDL_Surface* ScaleDown(const SDL_Surface& source, TextureSize size);

// One picture to decode ahead of its first drawing.
struct DecodeJob {
    std::string file;
    TextureSize size;  // what DecodeSize() picks for the size it is drawn
};

// Whether PicturesOnScreen() lists the pictures of images faded out
// altogether. Before a screen's first step they are wanted: one faded out
// then is likely about to fade in. While a frame is drawn they are not
// drawn, and are left out.
enum class FadedOut { Wanted, LeftOut };

// The pictures of what `root` shows now (its shown images and the pictures
// of the videos behind it), each once, at the size it is drawn at largest.
std::vector<DecodeJob> PicturesOnScreen(Object& root, FadedOut fadedOut);

// Decodes pictures on worker threads while the caller goes on (opening the
// window, loading the GL driver). Only decoding runs on the workers; the
// textures are made on the drawing thread when the pictures are first
// drawn.
class PictureDecoder {
public:
    // Starts `threads` workers on `jobs` (0: one per core, at most 8).
    explicit PictureDecoder(std::vector<DecodeJob> jobs, int threads = 0);
    // Waits for the workers; what was decoded and not taken is freed.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The picture of `file` decoded at `size` or larger, once its job is
    // done (this waits for it), handed over to the caller, with its shape in
    // `shape` if asked (read on the worker too). Null when there was no such
    // job (or it was taken), or it failed (the reason in `error`).
    SDL_Surface* Take(const std::string& file, TextureSize size, std::string& error, PictureShape* shape = nullptr);

private:
    struct Result {
        bool done = false;
        SDL_Surface* surface = nullptr;
        PictureShape shape;
        std::string error;
    };
    void Work();

    std::vector<DecodeJob> jobs_;
    std::vector<Result> results_;  // one per job
    std::size_t next_ = 0;          // the first job no worker has taken
    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::thread> workers_;
};

class PictureCache {
public:
    // What the window's pictures may take beyond those of the frame being
    // drawn. A software GL driver keeps each texture in the process, and the
    // driver itself takes some 125 MB of the 150 MB the window may hold.
    static constexpr std::size_t kDefaultBudget = 16u * 1024u * 1024u;

    // Makes textures for `target` (not owned; it must outlive the cache).
    explicit PictureCache(SDL_Renderer* target, std::size_t byteBudget = kDefaultBudget);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture of `picture`, drawn `drawnSize` canvas pixels large (0:
    // not known). `square`: drawn whole, upright, as a rectangle of the
    // canvas; only such a draw may get a copy made for its exact size. Null
    // when the picture cannot be loaded; that is reported once through
    // `report`.
    SDL_Texture* Texture(const Picture& picture, Vec2 drawnSize, bool square = true);

    // Called once the frame that drew with the textures is done: beyond the
    // budget the textures unused for longest are dropped, never one drawn in
    // the frame. A dropped picture is decoded again when it is drawn again.
    void EndFrame();

    // Pictures decoded ahead (not owned; it must outlive the cache, or be
    // unset before it goes). Texture() takes from it before decoding itself.
    void UseDecoder(PictureDecoder* decoder) { decoder_ = decoder; }

    // The pictures the frame being drawn shows, asked for at the frame's
    // first picture that is not held: a new screen usually wants several,
    // and those not held are then decoded side by side.
    std::function<std::vector<DecodeJob>()> onScreen;
    // Called when a frame lacks several pictures (a new screen), before
    // they are decoded: whoever holds memory it can do without may let go
    // of it before they all come at once. The cache then drops at once what
    // the frame's end would drop to keep its budget, so that textures drawn
    // in earlier frames may go: whoever keeps one from those frames must
    // forget it here.
    std::function<void()> beforeNewPictures;

    std::size_t Bytes() const { return bytes_; }
    std::size_t Budget() const { return budget_; }
    int TextureCount() const;
    // The part of a texture of this cache with no see-through pixel, in its
    // pixels, when it has a large one and is not opaque all over; else null.
    const SDL_Rect* OpaqueInside(SDL_Texture* texture) const;
    // The parts of a texture of this cache outside which all its pixels
    // are wholly transparent, when they are not the whole of it; else null.
    const std::vector<SDL_Rect>* VisibleParts(SDL_Texture* texture) const;
    // The size `file` is held at; 0 x 0 when it is not held.
    TextureSize HeldSize(const std::string& file) const;
    // Decodes from the files since the cache was made (re-decodes included).
    int Decodes() const { return decodes_; }

    // Where problems go.
    std::function<void(const std::string&)> report;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: failed to load
        TextureSize size;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
        // The size it was last drawn at and in which frame, and the last
        // frame it was drawn at two sizes in.
        std::uint64_t seenFrame = 0;
        TextureSize seenSize;
        Vec2 seenDrawn;  // and that size unrounded
        std::uint64_t twoSizesFrame = 0;
    };
    SDL_Texture* Load(const Picture& picture, TextureSize size);
    void DecodeWhatTheFrameLacks();
    // Before the pictures `lacking` of those `shown` are decoded: drops now
    // what the frame's end would drop to make room for them.
    void MakeRoomFor(const std::vector<DecodeJob>& shown, const std::vector<DecodeJob>& lacking);
    // Drops the pictures unused for longest, none drawn in this frame nor
    // in `spared`, until `room` more bytes fit in the budget.
    void DropLeastRecentlyUsed(std::size_t room, const std::set<std::string>& spared);
    void Drop(Entry& entry);

    SDL_Renderer* target_;
    std::size_t budget_;
    PictureDecoder* decoder_ = nullptr;
    std::unique_ptr<PictureDecoder> frameDecoder_;  // this frame's missing pictures
    bool askedThisFrame_ = false;
    std::map<std::string, Entry> entries_;
    std::map<SDL_Texture*, SDL_Rect> insides_;  // see OpaqueInside()
    std::map<SDL_Texture*, std::vector<SDL_Rect>> visible_;  // see VisibleParts()
    std::vector<SDL_Texture*> retired_;  // replaced in this frame, destroyed at its end
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    int decodes_ = 0;
};

}  // namespace wd
