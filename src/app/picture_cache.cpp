#include "app/picture_cache.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <system_error>

#include "app/draw_list.h"
#include "app/sdl_threads.h"
#include "platform/animation.h"
#include "platform/video.h"
#include "platform/widgets.h"

namespace wd {

namespace {

// Below this many pixels a picture is not worth scaling down.
constexpr long kSmallPicture = 256L * 256L;
constexpr int kSmallestShare = 4;  // a picture is never decoded below 1/4 of its side
constexpr int kMostWorkers = 8;
constexpr int kFrameWorkers = 3;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

long Area(TextureSize s) { return static_cast<long>(s.width) * s.height; }

std::size_t ByteCount(TextureSize s) { return static_cast<std::size_t>(Area(s)) * 4u; }

int ScaledSide(float drawn, int native) {
    // A hair over a whole pixel is rounding, not a pixel more.
    const int wanted = static_cast<int>(std::ceil(std::max(0.0f, drawn) - 0.01f));
    return std::clamp(wanted, (native + kSmallestShare - 1) / kSmallestShare, native);
}

// The source pixels under one pixel of the copy, along one axis: from
// `first`, with their share of it.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<std::size_t>(to));
    const double ratio = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * ratio;
        const double end = (i + 1) * ratio;
        Span& span = spans[static_cast<std::size_t>(i)];
        span.first = static_cast<int>(std::floor(begin));
        for (int s = span.first; s < from && s < end; ++s) {
            const double cover = std::min<double>(s + 1, end) - std::max<double>(s, begin);
            if (cover > 0) span.weights.push_back(static_cast<float>(cover / ratio));
        }
    }
    return spans;
}

// Scales a picture down as its rows come in, one at a time from the top:
// the whole picture is never held at its own size.
class RowScaler {
public:
    RowScaler(int sourceWidth, int sourceHeight, SDL_Surface& copy)
        : copy_(copy),
          columns_(Spans(sourceWidth, copy.w)),
          rows_(Spans(sourceHeight, copy.h)),
          sums_(static_cast<std::size_t>(copy.w) * 4u * 2u) {}

    // The next source row, 32 bits a pixel with alpha in the top byte.
    void Add(const std::uint32_t* row) {
        // A source row falls into one row of the copy, or two.
        for (int y = std::max(0, next_ - 1); y < copy_.h && y <= next_; ++y) {
            const Span& span = rows_[static_cast<std::size_t>(y)];
            const int r = source_ - span.first;
            if (r < 0 || r >= static_cast<int>(span.weights.size())) continue;
            AddTo(Sums(y), row, span.weights[static_cast<std::size_t>(r)]);
            if (r + 1 == static_cast<int>(span.weights.size())) Finish(y);
        }
        ++source_;
    }

private:
    float* Sums(int y) { return &sums_[static_cast<std::size_t>(y % 2) * static_cast<std::size_t>(copy_.w) * 4u]; }

    void AddTo(float* sums, const std::uint32_t* src, float rowWeight) const {
        for (int x = 0; x < copy_.w; ++x) {
            const Span& column = columns_[static_cast<std::size_t>(x)];
            float* sum = &sums[static_cast<std::size_t>(x) * 4u];
            for (std::size_t c = 0; c < column.weights.size(); ++c) {
                const std::uint32_t p = src[column.first + static_cast<int>(c)];
                const float a = static_cast<float>(p >> 24) * column.weights[c] * rowWeight;
                sum[0] += static_cast<float>((p >> 16) & 0xFF) * a;
                sum[1] += static_cast<float>((p >> 8) & 0xFF) * a;
                sum[2] += static_cast<float>(p & 0xFF) * a;
                sum[3] += a;
            }
        }
    }

    // Writes a finished row of the copy and readies its sums for the row
    // after the next.
    void Finish(int y) {
        float* sums = Sums(y);
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(copy_.pixels) + y * copy_.pitch);
        auto channel = [](float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
        for (int x = 0; x < copy_.w; ++x) {
            float* sum = &sums[static_cast<std::size_t>(x) * 4u];
            const std::uint32_t a = channel(sum[3]);
            std::uint32_t pixel = a << 24;
            if (sum[3] > 0) {
                pixel |= channel(sum[0] / sum[3]) << 16 | channel(sum[1] / sum[3]) << 8 | channel(sum[2] / sum[3]);
            }
            dst[x] = pixel;
            std::fill(sum, sum + 4, 0.0f);
        }
        next_ = y + 1;
    }

    SDL_Surface& copy_;
    std::vector<Span> columns_;
    std::vector<Span> rows_;
    std::vector<float> sums_;  // two rows of the copy: alpha-weighted colour, alpha
    int source_ = 0;           // the source row Add() takes next
    int next_ = 0;             // the first row of the copy not written yet
};

// The parts of reading a PNG that libpng may jump out of (on a damaged
// file): they hold no object with a destructor.
bool ReadPngHeader(png_structp png, png_infop info, std::FILE* in, int* width, int* height, bool* interlaced) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, in);
    png_read_info(png, info);
    *width = static_cast<int>(png_get_image_width(png, info));
    *height = static_cast<int>(png_get_image_height(png, info));
    *interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // Whatever the file holds, 8-bit R, G, B, A in that order: the bytes
    // of RGBA32.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == static_cast<std::size_t>(*width) * 4u;
}

bool ReadPngRows(png_structp png, int height, std::uint32_t* row, RowScaler* scaler) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    for (int y = 0; y < height; ++y) {
        png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
        scaler->Add(row);
    }
    return true;
}

// A picture drawn larger than its own size, or only a little smaller, is
// stretched as the software renderer would stretch it at every draw
// (bilinear), so that drawing the copy pixel for pixel gives the very same
// pixels; one drawn at half its area or less is averaged down, to keep it
// smooth.
bool StretchedAsDrawn(TextureSize native, TextureSize size) {
    if (size == native) return false;
    if (size.width > native.width || size.height > native.height) return true;
    return Area(size) * 2 > Area(native);
}

// How much larger than its own a picture may be held, a side: a copy for a
// picture drawn larger costs the memory of the larger size. Only a large
// one (a panel's window) gets such a copy: that is where a redraw in part
// overlaps it.
constexpr int kMostGrowth = 2;
constexpr long kLargePicture = 400L * 400L;

TextureSize RoundedSize(Vec2 drawn) {
    return {static_cast<int>(std::lround(drawn.x)), static_cast<int>(std::lround(drawn.y))};
}

// A picture this large, held at its own size, is read straight into its
// texture a band of rows at a time: its pixels are then never held twice,
// decoded and in the texture (8.3 MB more for a 1920x1080 background or
// vignette at the moment it became a texture).
constexpr long kStreamedPicture = 1024L * 1024L;

// An open PNG file read as 8-bit RGBA rows.
class PngReader {
public:
    explicit PngReader(const std::string& file) : in_(std::fopen(file.c_str(), "rb"), &std::fclose) {
        if (!in_) return;
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        info_ = png_ ? png_create_info_struct(png_) : nullptr;
        ok_ = png_ && info_ && ReadPngHeader(png_, info_, in_.get(), &width_, &height_, &interlaced_) &&
              !interlaced_ && width_ > 0 && height_ > 0 && width_ <= (1 << 15) && height_ <= (1 << 15);
    }
    ~PngReader() { png_destroy_read_struct(png_ ? &png_ : nullptr, info_ ? &info_ : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Its header was read, and its rows come in order (not interlaced).
    bool Ok() const { return ok_; }
    TextureSize Size() const { return {width_, height_}; }
    // No pixel of it can be see-through: no alpha, no transparent colour.
    bool Opaque() const { return ok_ && !AlphaChannel() && !TransparentColour(); }
    // Its pixels have an alpha of their own.
    bool AlphaChannel() const { return ok_ && (png_get_color_type(png_, info_) & PNG_COLOR_MASK_ALPHA) != 0; }
    // One of its colours stands for a transparent pixel.
    bool TransparentColour() const { return ok_ && png_get_valid(png_, info_, PNG_INFO_tRNS) != 0; }
    // All its rows, each handed to `scaler`, through `row`.
    bool ReadAll(std::uint32_t* row, RowScaler* scaler) { return ReadPngRows(png_, height_, row, scaler); }
    // Its next `rows` rows into `pixels`, one after the other.
    bool Read(std::uint32_t* pixels, int rows) {
        if (setjmp(png_jmpbuf(png_)) != 0) return false;
        for (int y = 0; y < rows; ++y) {
            png_read_row(png_, reinterpret_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * width_), nullptr);
        }
        return true;
    }

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool interlaced_ = false;
    bool ok_ = false;
};

// Whether the picture `png` reads is read straight into its texture when
// held at `size` (see kStreamedPicture). One with a transparent colour
// goes the long way, which makes that colour see-through as it converts it.
bool StraightIntoTexture(const PngReader& png, TextureSize size) {
    return Area(size) >= kStreamedPicture && png.Ok() && !png.TransparentColour() && png.Size() == size;
}

// Reads `file` row by row, scaling it down to `size` on the way; null when
// it is not larger than `size`, when it is to be stretched as drawn, when
// libpng cannot read it, or when it is interlaced (its rows do not come in
// order): then the caller reads it whole.
SDL_Surface* ReadScaledPng(const std::string& file, TextureSize size) {
    PngReader png(file);
    const TextureSize own = png.Size();
    if (!png.Ok() || (size.width >= own.width && size.height >= own.height) || StretchedAsDrawn(own, size)) {
        return nullptr;
    }
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, std::min(size.width, own.width),
                                                   std::min(size.height, own.height), 32, SDL_PIXELFORMAT_RGBA32));
    if (copy) {
        std::vector<std::uint32_t> row(static_cast<std::size_t>(own.width));
        RowScaler scaler(own.width, own.height, *copy);
        if (!png.ReadAll(row.data(), &scaler)) copy.reset();
    }
    return copy.release();
}

}  // namespace

bool ReadableIntoTexture(const std::string& file, TextureSize size) {
    // Most pictures are small: their files are not opened.
    return Area(size) >= kStreamedPicture && StraightIntoTexture(PngReader(file), size);
}

SDL_Texture* ReadIntoTexture(SDL_Renderer* target, const std::string& file, TextureSize size, PictureShape& shape) {
    if (Area(size) < kStreamedPicture) return nullptr;
    PngReader png(file);
    if (!StraightIntoTexture(png, size)) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.width, size.height);
    if (!texture) return nullptr;
    // Its shape is read band by band too, in the bands it is cut into.
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, alpha = 0;
    SDL_PixelFormatEnumToMasks(SDL_PIXELFORMAT_RGBA32, &bits, &r, &g, &b, &alpha);
    ShapeScan scan(size.width, size.height, png.AlphaChannel() ? alpha : 0);
    const int bandRows = scan.BandRows();
    std::vector<std::uint32_t> band(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(bandRows));
    for (int y = 0; y < size.height; y += bandRows) {
        const int rows = std::min(bandRows, size.height - y);
        const SDL_Rect rect{0, y, size.width, rows};
        if (!png.Read(band.data(), rows) || SDL_UpdateTexture(texture, &rect, band.data(), size.width * 4) != 0) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        scan.Add(band.data(), size.width * 4, rows);
    }
    shape = PictureShape{};
    shape.opaque = scan.Opaque();
    if (!shape.opaque) {
        shape.inside = scan.OpaqueInside();
        shape.visible = scan.VisibleParts();
    }
    return texture;
}

TextureSize DecodeSize(TextureSize native, Vec2 drawn) {
    if (native.width <= 0 || native.height <= 0 || Area(native) < kSmallPicture) return native;
    if (drawn.x <= 0 && drawn.y <= 0) return native;
    // At the size it is drawn, the software renderer copies it pixel for
    // pixel instead of stretching it at every draw, which costs several
    // times as much; a picture that then grows is decoded again, at twice
    // the size (see PictureCache::Texture).
    return {ScaledSide(drawn.x, native.width), ScaledSide(drawn.y, native.height)};
}

SDL_Surface* ScaleDown(const SDL_Surface& source, TextureSize size) {
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, source.format->format);
    if (!copy) return nullptr;
    RowScaler scaler(source.w, source.h, *copy);
    for (int y = 0; y < source.h; ++y) {
        scaler.Add(reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source.pixels) +
                                                         y * source.pitch));
    }
    return copy;
}

SDL_Surface* DecodePicture(const std::string& file, TextureSize size, std::string& error) {
    // A picture to be scaled down is scaled as it is read, so that it is
    // never held whole; one libpng cannot read so goes the long way.
    if (size.width > 0 && size.height > 0) {
        if (SDL_Surface* scaled = ReadScaledPng(file, size)) return scaled;
    }
    SurfacePtr loaded(IMG_Load(file.c_str()));
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    // The order the files are in, and the canvas of screenshots: the
    // software renderer blends it with the fewest roundings. A picture with
    // alpha comes in it already, and is not copied.
    SurfacePtr argb;
    if (loaded->format->format == SDL_PIXELFORMAT_RGBA32 && SDL_HasColorKey(loaded.get()) == SDL_FALSE) {
        argb = std::move(loaded);
    } else {
        argb.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!argb) {
            error = SDL_GetError();
            return nullptr;
        }
        loaded.reset();
    }
    if (size.width <= 0 || size.height <= 0) return argb.release();
    const TextureSize own{argb->w, argb->h};
    const bool grown = size.width > own.width || size.height > own.height;
    if (!StretchedAsDrawn(own, size) && grown) return argb.release();
    const TextureSize to = StretchedAsDrawn(own, size)
                               ? size
                               : TextureSize{std::min(size.width, own.width), std::min(size.height, own.height)};
    if (to == own) return argb.release();
    if (StretchedAsDrawn(own, to)) {
        SurfacePtr stretched(SDL_CreateRGBSurfaceWithFormat(0, to.width, to.height, 32, argb->format->format));
        if (!stretched || SDL_SoftStretchLinear(argb.get(), nullptr, stretched.get(), nullptr) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        return stretched.release();
    }
    SDL_Surface* scaled = ScaleDown(*argb, to);
    if (!scaled) error = SDL_GetError();
    return scaled;
}

namespace {

// Whether a clip playing on `object` or above it changes its size on the
// canvas: by the first frame it has moved on from where it is now, and is
// then drawn over a fraction of a pixel.
bool SizeAnimated(const Object& object) {
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        const AnimationPlayer* player = at->GetAnimation();
        if (player == nullptr || !player->IsPlaying() || player->Current() == nullptr) continue;
        for (const AnimationTrack& track : player->Current()->tracks) {
            switch (track.property) {
                case AnimatedProperty::Rotation:
                case AnimatedProperty::ScaleX:
                case AnimatedProperty::ScaleY:
                case AnimatedProperty::Width:
                case AnimatedProperty::Height: return true;
                default: break;
            }
        }
    }
    return false;
}

}  // namespace

PictureShape ShapeOf(SDL_Surface* surface) {
    PictureShape shape;
    shape.opaque = SurfaceIsOpaque(surface);
    if (shape.opaque) return shape;
    // Both read in one pass over its pixels.
    if (const std::optional<ShapeScan> scan = ScanOf(surface)) {
        shape.inside = scan->OpaqueInside();
        shape.visible = scan->VisibleParts();
    }
    return shape;
}

std::vector<DecodeJob> PicturesOnScreen(Object& root, FadedOut fadedOut) {
    // Each at the largest size the picture cache will ask for it at: one
    // decoded smaller than it is asked for would be decoded again, on the
    // drawing thread.
    std::map<std::string, TextureSize> largest;
    auto add = [&largest](const Picture& picture, Vec2 drawn, bool square) {
        const TextureSize held = HoldSize({picture.width, picture.height}, drawn, square);
        auto [at, added] = largest.try_emplace(picture.file, held);
        if (!added) {
            at->second.width = std::max(at->second.width, held.width);
            at->second.height = std::max(at->second.height, held.height);
        }
    };
    root.ForEach([&add, fadedOut](Object& object) {
        if (!object.ActiveInHierarchy()) return;
        // One faded out is not drawn (Renderer::DrawObject): while frames
        // are drawn, it would be decoded for nothing at every new screen
        // until it shows.
        if (const Image* image = object.GetImage();
            image && image->picture &&
            (fadedOut == FadedOut::Wanted || image->tint.a * object.WorldAlpha() > 0.0f)) {
            const Transform2D world = object.WorldTransform();
            // As the renderer draws an image (Renderer::DrawImage).
            const bool square = image->fillMethod == FillMethod::None && world.b == 0.0f && world.c == 0.0f &&
                                !SizeAnimated(object);
            add(*image->picture,
                {std::hypot(world.a, world.b) * object.size.x, std::hypot(world.c, world.d) * object.size.y}, square);
        }
        const VideoPlayer* video = object.GetVideo();
        if (video && video->clip && video->renderTarget == RenderTarget::CameraFarPlane && video->HasFrame()) {
            for (const VideoSprite& sprite : EvaluateVideo(*video->clip, video->Time())) {
                if (sprite.picture) add(*sprite.picture, sprite.size, sprite.rotation == 0.0f);
            }
        }
    });
    std::vector<DecodeJob> jobs;
    jobs.reserve(largest.size());
    for (const auto& [file, size] : largest) jobs.push_back({file, size});
    // The largest first, so that no worker is left with one long job at the end.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const DecodeJob& a, const DecodeJob& b) { return Area(a.size) > Area(b.size); });
    return jobs;
}

PictureDecoder::PictureDecoder(std::vector<DecodeJob> jobs, int threads)
    : jobs_(std::move(jobs)), results_(jobs_.size()) {
    if (jobs_.empty()) return;
    IMG_Init(IMG_INIT_PNG);  // the decoders are ready before two threads need them
    SettleSdlBeforeThreads();
    if (threads <= 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostWorkers);
    threads = std::min(threads, static_cast<int>(jobs_.size()));
    try {
        for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // No thread to be had: the workers there are do it all, and without
        // any, every picture is decoded when it is first drawn.
        if (workers_.empty()) {
            next_ = jobs_.size();
            for (Result& result : results_) result.done = true;
        }
    }
}

PictureDecoder::~PictureDecoder() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        next_ = jobs_.size();  // no job is started after this
    }
    for (std::thread& worker : workers_) worker.join();
    for (Result& result : results_) {
        if (result.surface) SDL_FreeSurface(result.surface);
    }
}

void PictureDecoder::Work() {
    // SDL keeps a record for each thread that calls it (its error text, for
    // a picture that cannot be read) and frees it only for the threads it
    // started itself; a worker frees its own on the way out.
    struct ReleaseSdlThreadRecord {
        ~ReleaseSdlThreadRecord() { SDL_TLSCleanup(); }
    } release;
    for (;;) {
        std::size_t job = 0;
        DecodeJob what;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (next_ >= jobs_.size()) return;
            job = next_++;
            what = jobs_[job];
        }
        std::string error;
        SDL_Surface* surface = DecodePicture(what.file, what.size, error);
        PictureShape shape = surface ? ShapeOf(surface) : PictureShape{};
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            results_[job].surface = surface;
            results_[job].shape = std::move(shape);
            results_[job].error = std::move(error);
            results_[job].done = true;
        }
        finished_.notify_all();
    }
}

SDL_Surface* PictureDecoder::Take(const std::string& file, TextureSize size, std::string& error, PictureShape* shape) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        // Drawn a little smaller than foreseen (it is shrinking) is good too.
        if (jobs_[i].file != file || jobs_[i].size.width < size.width || jobs_[i].size.height < size.height) {
            continue;
        }
        finished_.wait(lock, [&] { return results_[i].done; });
        SDL_Surface* surface = results_[i].surface;
        results_[i].surface = nullptr;
        if (shape) *shape = std::move(results_[i].shape);
        error = results_[i].error;
        jobs_[i].file.clear();  // taken: a second Take() finds nothing
        return surface;
    }
    return nullptr;
}

PictureCache::PictureCache(SDL_Renderer* target, std::size_t byteBudget) : target_(target), budget_(byteBudget) {}

PictureCache::~PictureCache() {
    for (auto& [file, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    for (SDL_Texture* texture : retired_) SDL_DestroyTexture(texture);
}

int PictureCache::TextureCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const auto& item) { return item.second.texture != nullptr; }));
}

TextureSize PictureCache::HeldSize(const std::string& file) const {
    const auto found = entries_.find(file);
    return found != entries_.end() && found->second.texture ? found->second.size : TextureSize{};
}

TextureSize HoldSize(TextureSize native, Vec2 drawn, bool square) {
    TextureSize wanted = DecodeSize(native, drawn);
    // Turned, drawn in part, or over a fraction of a pixel (the renderer
    // then stretches it to a size rounded otherwise), it is sampled afresh
    // however it is held: a copy a little smaller would only soften it.
    const auto whole = [](float side) { return std::fabs(side - std::round(side)) < 0.01f; };
    const bool exact = square && whole(drawn.x) && whole(drawn.y);
    // Drawn larger than it is (and nowhere smaller), upright over whole
    // pixels: a copy at that size is copied instead of stretched at every
    // draw, and a frame kept in a picture can then be drawn again in part
    // where it overlaps.
    const TextureSize rounded = RoundedSize(drawn);
    if (exact && Area(native) >= kLargePicture && rounded.width >= native.width && rounded.height >= native.height &&
        (rounded.width > native.width || rounded.height > native.height) &&
        rounded.width <= native.width * kMostGrowth && rounded.height <= native.height * kMostGrowth) {
        wanted = rounded;
    }
    if (StretchedAsDrawn(native, wanted) && !exact) wanted = native;
    return wanted;
}

SDL_Texture* PictureCache::Texture(const Picture& picture, Vec2 drawnSize, bool square) {
    const TextureSize native{picture.width, picture.height};
    TextureSize wanted = HoldSize(native, drawnSize, square);
    const TextureSize rounded = RoundedSize(drawnSize);
    auto found = entries_.find(picture.file);
    if (found != entries_.end()) {
        Entry& entry = found->second;
        entry.lastUse = frame_;
        if (!entry.texture) return nullptr;  // reported when it failed
        // A picture drawn at more than one size in a frame (or in the last)
        // gets no copy for any of them: the copy would be made anew at
        // every draw.
        if (entry.seenFrame == frame_ && !(entry.seenSize == rounded)) entry.twoSizesFrame = frame_;
        // Nor does one whose size on the canvas changed since the last frame
        // (the sky's slow zoom): it comes to whole pixels for a frame now and
        // then, and the copy made then (a picture decoded and stretched whole,
        // 16 MB at once for a 1920x1080 sky) would be right for that frame
        // alone, the picture decoded again at its own size the next.
        const bool resized = entry.seenFrame + 1 == frame_ && !(entry.seenDrawn == drawnSize);
        entry.seenFrame = frame_;
        entry.seenSize = rounded;
        entry.seenDrawn = drawnSize;
        if (((entry.twoSizesFrame != 0 && entry.twoSizesFrame + 1 >= frame_) || resized) &&
            StretchedAsDrawn(native, wanted)) {
            wanted = native;
        }
        if (StretchedAsDrawn(native, entry.size)) {
            // That copy only looks right drawn at its own size; at any other
            // (the picture grows or shrinks on the screen) the renderer
            // stretches the picture itself.
            if (wanted == entry.size) return entry.texture;
            wanted = native;
        } else if (wanted.width <= entry.size.width && wanted.height <= entry.size.height) {
            return entry.texture;
        }
        // Drawn larger than it is held: decoded again, at twice the size at
        // least, so that a picture growing on the screen is not decoded at
        // every frame of its growth. A copy for a picture drawn larger than
        // it is stays the size drawn.
        if (wanted.width <= native.width && wanted.height <= native.height) {
            wanted.width = std::max(wanted.width, std::min(native.width, entry.size.width * 2));
            wanted.height = std::max(wanted.height, std::min(native.height, entry.size.height * 2));
        }
        // The frame's draws are sent at its end: one of them may still use
        // the smaller texture.
        retired_.push_back(entry.texture);
        insides_.erase(entry.texture);
        visible_.erase(entry.texture);
        entry.texture = nullptr;
        Drop(entry);
    }
    SDL_Texture* texture = Load(picture, wanted);
    Entry& entry = entries_[picture.file];
    entry.seenFrame = frame_;
    entry.seenSize = rounded;
    entry.seenDrawn = drawnSize;
    return texture;
}

void PictureCache::DecodeWhatTheFrameLacks() {
    askedThisFrame_ = true;
    const std::vector<DecodeJob> shown = onScreen();
    std::vector<DecodeJob> lacking = shown;
    std::erase_if(lacking, [this](const DecodeJob& job) {
        const TextureSize held = HeldSize(job.file);
        const auto found = entries_.find(job.file);
        const bool failed = found != entries_.end() && !found->second.texture;
        return failed || (held.width >= job.size.width && held.height >= job.size.height);
    });
    // One alone is decoded as quickly here.
    if (lacking.size() < 2) return;
    if (beforeNewPictures) beforeNewPictures();
    MakeRoomFor(shown, lacking);
    // Those read on this thread straight into their textures need no worker.
    std::erase_if(lacking, [](const DecodeJob& job) { return ReadableIntoTexture(job.file, job.size); });
    // Each worker holds a whole picture or two at once: a few of them are
    // most of the gain at a small share of the memory.
    frameDecoder_ = std::make_unique<PictureDecoder>(std::move(lacking), kFrameWorkers);
    decoder_ = frameDecoder_.get();
}

void PictureCache::MakeRoomFor(const std::vector<DecodeJob>& shown, const std::vector<DecodeJob>& lacking) {
    // The frame's end drops what is beyond the budget anyway; dropped now,
    // before the new pictures come, the old screen's are not held alongside
    // them while they are decoded (the kitchen opening over the main screen
    // at 1920x1080 held 28 MB more for some 50 ms). Spared: what this frame
    // has drawn so far and what it is still to draw.
    std::size_t incoming = 0;
    for (const DecodeJob& job : lacking) incoming += ByteCount(job.size);
    if (bytes_ + incoming <= budget_) return;
    std::set<std::string> onScreenNow;
    for (const DecodeJob& job : shown) onScreenNow.insert(job.file);
    DropLeastRecentlyUsed(incoming, onScreenNow);
}

void PictureCache::DropLeastRecentlyUsed(std::size_t room, const std::set<std::string>& spared) {
    std::vector<std::pair<std::uint64_t, std::string>> byAge;
    for (const auto& [file, entry] : entries_) {
        if (entry.texture && entry.lastUse < frame_ && !spared.contains(file)) byAge.emplace_back(entry.lastUse, file);
    }
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [lastUse, file] : byAge) {
        if (bytes_ + room <= budget_) break;
        // Forgotten altogether, so that it is decoded at the size it is
        // drawn next time, and a failure then is reported again.
        auto found = entries_.find(file);
        Drop(found->second);
        entries_.erase(found);
    }
}

SDL_Texture* PictureCache::Load(const Picture& picture, TextureSize size) {
    if (!decoder_ && !askedThisFrame_ && onScreen) DecodeWhatTheFrameLacks();
    std::string error;
    SurfacePtr surface;
    PictureShape shape;
    // A picture decoded ahead was read for its shape on the worker too.
    if (decoder_) surface.reset(decoder_->Take(picture.file, size, error, &shape));
    SDL_Texture* streamed = nullptr;
    if (!surface) {
        streamed = ReadIntoTexture(target_, picture.file, size, shape);
        if (!streamed) surface.reset(DecodePicture(picture.file, size, error));
        ++decodes_;
        if (surface) shape = ShapeOf(surface.get());
    }
    Entry& entry = entries_[picture.file];
    entry.lastUse = frame_;
    if (streamed || surface) {
        entry.texture = streamed ? streamed : SDL_CreateTextureFromSurface(target_, surface.get());
        if (!entry.texture) {
            error = SDL_GetError();
        } else if (shape.opaque) {
            MarkOpaque(entry.texture);
        } else {
            if (shape.inside) insides_[entry.texture] = *shape.inside;
            if (shape.visible) visible_[entry.texture] = std::move(*shape.visible);
        }
    }
    if (!entry.texture) {
        if (report) report("picture \"" + picture.name + "\" (" + picture.file + ") cannot be drawn: " + error);
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    entry.size = streamed ? size : TextureSize{surface->w, surface->h};
    entry.bytes = ByteCount(entry.size);
    bytes_ += entry.bytes;
    return entry.texture;
}

const std::vector<SDL_Rect>* PictureCache::VisibleParts(SDL_Texture* texture) const {
    const auto found = visible_.find(texture);
    return found != visible_.end() ? &found->second : nullptr;
}

const SDL_Rect* PictureCache::OpaqueInside(SDL_Texture* texture) const {
    const auto found = insides_.find(texture);
    return found != insides_.end() ? &found->second : nullptr;
}

void PictureCache::Drop(Entry& entry) {
    if (entry.texture) {
        insides_.erase(entry.texture);
        visible_.erase(entry.texture);
        SDL_DestroyTexture(entry.texture);
    }
    entry.texture = nullptr;
    bytes_ -= entry.bytes;
    entry.bytes = 0;
    entry.size = {};
}

void PictureCache::EndFrame() {
    for (SDL_Texture* texture : retired_) SDL_DestroyTexture(texture);
    retired_.clear();
    if (frameDecoder_) {
        decoder_ = nullptr;
        frameDecoder_.reset();  // what the frame did not draw after all is freed
    }
    askedThisFrame_ = false;
    if (bytes_ > budget_) DropLeastRecentlyUsed(0, {});
    ++frame_;
}

}  // namespace wd
