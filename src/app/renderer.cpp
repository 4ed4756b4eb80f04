#include "app/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <numbers>

#include "app/input.h"
#include "platform/engine.h"
#include "platform/rich_text.h"

namespace wd {

namespace {

// The largest text picture we make, in pixels a side.
constexpr int kMaxTextSide = 4096;
// SDL's software renderer finds the texel under each pixel of a textured
// triangle with 32-bit sums, at half-pixel precision: twice the triangle's
// area (in square pixels) times 4 times its largest texel coordinate must
// stay below 2^31, or it reads far outside the picture (wrong pixels, or a
// crash). Textured triangles are kept to half of that limit.
constexpr float kMaxTriangleLoad = static_cast<float>(1u << 28);
// Pieces a side beyond which a shape is too large to draw at all.
constexpr float kMaxPieces = 256.0f;
constexpr const char* kTooLargeToShow =
    "a picture is drawn too large to show (tens of thousands of pixels across)";
// How much darker a held-down or disabled button's own image is drawn.
constexpr float kPressedShade = 0.8f;
constexpr float kDisabledShade = 0.6f;
// The slow layers of a far-plane video are composed into one picture again
// after this much of the clip's time, or sooner when their number changes.
// A layer is slow when, within that time, no corner of what it draws moves
// more than kSlowTravel canvas pixels nor fades by more than kSlowFade.
constexpr double kSkyStep = 0.1;
// But when every frame takes longer than a step, not sooner than kSkyFrames
// frames after the last time: a machine that draws only a few frames a
// second would otherwise spend most of every frame composing the sky, and
// its buttons and wishes would crawl.
constexpr std::uint64_t kSkyFrames = 4;
constexpr float kSlowTravel = 1.5f;
constexpr float kSlowFade = 0.15f;
// Slow layers above faster ones go into the sky's picture (see SkyPlan)
// only while the faster ones stay within this many screens: what the
// faster ones cover, the lifted layers are blended over at every frame.
constexpr double kMostUnderLifted = 0.5;
// Draws unchanged since the last frame are kept in a picture of their own
// when they paint at least this many screens: copying it back costs about
// one screen.
constexpr double kBackdropWorth = 1.5;
// When that picture holds a whole frame and at most this many screens of it
// change (a shimmer, a twinkle, a number), only that part is drawn again.
constexpr double kMostChanged = 0.5;
// When only the sky changed under a kept frame, the frame is drawn again
// around a panel that hides this many screens or more, and not under it.
constexpr double kPanelWorth = 0.1;
// What a pixel blended over what is under it costs, in pixels copied: the
// software renderer blends a picture some two to five times slower than it
// copies one.
constexpr double kBlendCost = 2.0;
// Frames to wait before keeping the whole frame again after what changed
// could not be drawn again in part: what changes then changes often.
constexpr std::uint64_t kRetryWhole = 30;
// Frames in a row the same throughout after which a frame whose run alone
// is kept goes into the backdrop whole.
constexpr int kStillFrames = 3;
// Cached pictures are in the format of the offscreen canvas (screenshots):
// the software renderer then blends into them exactly as into the canvas.
constexpr Uint32 kCachedFormat = SDL_PIXELFORMAT_RGBA32;
// How much light the button under the mouse gets on top of its own look.
constexpr float kHoverLight = 0.22f;
// A stretched picture is blended only where it shows when that leaves out
// more than this share of it (software renderer).
constexpr double kStretchedWorth = 0.95;
// The canvases of such pictures a frame may hold (they are all let go of
// once it is sent): 8 MB each at 1920x1080.
constexpr int kMostStretched = 2;
// Through GL each part is a draw of its own, and a draw costs about as much
// as some thousands of pixels: a stretched picture is cut only when it is
// this large on the canvas and its parts leave out this share of it. (Cut
// into parts, a star 48 pixels across saved 7 % in 31 draws, and the cards
// took longer to draw, not shorter.)
constexpr int kLeastCut = 256 * 256;
constexpr double kLeastCutSaving = 0.2;

const char* const kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/dejavu/",
    "/usr/local/share/fonts/dejavu/",
};

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

SDL_Vertex MakeVertex(Vec2 canvas, SDL_Color color, Vec2 uv) {
    SDL_Vertex v;
    v.position = {canvas.x, canvas.y};
    v.color = color;
    v.tex_coord = {uv.x, uv.y};
    return v;
}

// Twice the triangle's area.
float DoubleArea(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// Triangles gathered for one draw call, leaving out those wholly outside
// the drawable part of the canvas.
class TriangleList {
public:
    explicit TriangleList(SDL_FRect visible) : visible_(visible) {}

    void Add(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        constexpr float kSlack = 1.0f;
        const float x0 = std::min({a.position.x, b.position.x, c.position.x});
        const float x1 = std::max({a.position.x, b.position.x, c.position.x});
        const float y0 = std::min({a.position.y, b.position.y, c.position.y});
        const float y1 = std::max({a.position.y, b.position.y, c.position.y});
        if (x1 < visible_.x - kSlack || x0 > visible_.x + visible_.w + kSlack || y1 < visible_.y - kSlack ||
            y0 > visible_.y + visible_.h + kSlack) {
            return;
        }
        vertices_.insert(vertices_.end(), {a, b, c});
    }

    const std::vector<SDL_Vertex>& Vertices() const { return vertices_; }

private:
    SDL_FRect visible_;
    std::vector<SDL_Vertex> vertices_;
};

// Adds to `out` the parts of `rects` outside `taken`, as rectangles.
void AddOutside(const std::vector<SDL_Rect>& rects, const SDL_Rect& taken, std::vector<SDL_Rect>& out) {
    for (const SDL_Rect& r : rects) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&r, &taken, &both)) {
            out.push_back(r);
            continue;
        }
        const int right = r.x + r.w;
        const int bottom = r.y + r.h;
        const int bothRight = both.x + both.w;
        const int bothBottom = both.y + both.h;
        if (both.y > r.y) out.push_back({r.x, r.y, r.w, both.y - r.y});
        if (bothBottom < bottom) out.push_back({r.x, bothBottom, r.w, bottom - bothBottom});
        if (both.x > r.x) out.push_back({r.x, both.y, both.x - r.x, both.h});
        if (bothRight < right) out.push_back({bothRight, both.y, right - bothRight, both.h});
    }
}

// The parts of a picture of `texels` (its VisibleParts) as they fall on
// the canvas when it is drawn over `placed`, a texel and a pixel wider each
// way, since a pixel is mixed from the texels around it; cut to `shown` and
// to each other, so that no pixel is blended twice. `area` is their sum.
std::vector<SDL_Rect> PartsOnCanvas(const std::vector<SDL_Rect>& parts, SDL_Point texels, SDL_FRect placed,
                                    SDL_Rect shown, double& area) {
    const double sx = static_cast<double>(placed.w) / texels.x;
    const double sy = static_cast<double>(placed.h) / texels.y;
    std::vector<SDL_Rect> onCanvas;
    // Made once: this runs for every cut picture of every frame.
    std::vector<SDL_Rect> pieces;
    std::vector<SDL_Rect> rest;
    area = 0.0;
    for (const SDL_Rect& part : parts) {
        const int x0 = static_cast<int>(std::floor(placed.x + (part.x - 1) * sx)) - 1;
        const int y0 = static_cast<int>(std::floor(placed.y + (part.y - 1) * sy)) - 1;
        const int x1 = static_cast<int>(std::ceil(placed.x + (part.x + part.w + 1) * sx)) + 1;
        const int y1 = static_cast<int>(std::ceil(placed.y + (part.y + part.h + 1) * sy)) + 1;
        SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        if (!SDL_IntersectRect(&r, &shown, &r)) continue;
        pieces.assign(1, r);
        for (const SDL_Rect& taken : onCanvas) {
            if (!SDL_HasIntersection(&r, &taken)) continue;
            rest.clear();
            AddOutside(pieces, taken, rest);
            std::swap(pieces, rest);
        }
        for (const SDL_Rect& piece : pieces) {
            onCanvas.push_back(piece);
            area += static_cast<double>(piece.w) * piece.h;
        }
    }
    return onCanvas;
}

// Which step of the sky's clock `time` falls in (see kSkyStep).
std::int64_t SkyStep(double time) { return static_cast<std::int64_t>(std::floor(time / kSkyStep)); }

Color WithAlpha(Color c, float alphaScale) {
    c.a *= alphaScale;
    return c;
}

Color Shaded(Color c, float shade) { return {c.r * shade, c.g * shade, c.b * shade, c.a}; }

std::string FontFile(bool bold) {
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* folder : kFontFolders) {
        std::string path = std::string(folder) + name;
        std::error_code error;
        if (std::filesystem::exists(path, error)) return path;
    }
    return {};
}

bool HasTextBelow(const Object& object) {
    for (int i = 0; i < object.ChildCount(); ++i) {
        const Object* child = object.Child(i);
        if (child->GetText() || HasTextBelow(*child)) return true;
    }
    return false;
}

// One piece of a laid-out line: text of one colour.
struct Piece {
    std::string text;
    Color color;
    int width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;
};

int Measure(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::size_t NextCodePoint(const std::string& s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Breaks coloured runs into lines: at newlines, and between words when a
// line would grow wider than `maxWidth` (0: no limit). A word wider than a
// whole line is cut between characters.
class LineBreaker {
public:
    LineBreaker(TTF_Font* font, int maxWidth) : font_(font), maxWidth_(maxWidth) { lines_.emplace_back(); }

    void Add(const TextRun& run) {
        std::size_t i = 0;
        const std::string& s = run.text;
        while (i < s.size()) {
            const char c = s[i];
            if (c == '\r') {
                ++i;
            } else if (c == '\n') {
                NewLine();
                ++i;
            } else if (c == ' ' || c == '\t') {
                std::size_t j = i;
                while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
                pendingSpace_ += std::string(j - i, ' ');
                pendingColor_ = run.color;
                i = j;
            } else {
                std::size_t j = i;
                while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n' && s[j] != '\r') ++j;
                Word(s.substr(i, j - i), run.color);
                i = j;
            }
        }
    }

    std::vector<Line> Finish() {
        // Merges neighbouring pieces of one colour so that each is drawn in
        // one go, and measures the lines as they will be drawn.
        for (Line& line : lines_) {
            std::vector<Piece> merged;
            for (Piece& piece : line.pieces) {
                if (!merged.empty() && merged.back().color == piece.color) {
                    merged.back().text += piece.text;
                } else {
                    merged.push_back(std::move(piece));
                }
            }
            line.width = 0;
            for (Piece& piece : merged) {
                piece.width = Measure(font_, piece.text);
                line.width += piece.width;
            }
            line.pieces = std::move(merged);
        }
        return std::move(lines_);
    }

private:
    void NewLine() {
        lines_.emplace_back();
        width_ = 0;
        pendingSpace_.clear();
    }

    void Word(std::string word, Color color) {
        const int spaceWidth = Measure(font_, pendingSpace_);
        int wordWidth = Measure(font_, word);
        const bool lineHasWords = !lines_.back().pieces.empty();
        if (maxWidth_ > 0 && lineHasWords && width_ + spaceWidth + wordWidth > maxWidth_) NewLine();
        if (!pendingSpace_.empty() && !lines_.back().pieces.empty()) {
            Append(pendingSpace_, pendingColor_, spaceWidth);
        }
        pendingSpace_.clear();
        // Too long for a line of its own: cut it between characters.
        while (maxWidth_ > 0 && wordWidth > maxWidth_ && word.size() > 1) {
            std::size_t cut = NextCodePoint(word, 0);
            for (std::size_t next = NextCodePoint(word, cut); next <= word.size();
                 next = NextCodePoint(word, next)) {
                if (width_ + Measure(font_, word.substr(0, next)) > maxWidth_) break;
                cut = next;
                if (next == word.size()) break;
            }
            if (cut >= word.size()) break;
            Append(word.substr(0, cut), color, Measure(font_, word.substr(0, cut)));
            NewLine();
            word.erase(0, cut);
            wordWidth = Measure(font_, word);
        }
        Append(word, color, wordWidth);
    }

    void Append(std::string text, Color color, int width) {
        lines_.back().pieces.push_back({std::move(text), color, width});
        width_ += width;
    }

    TTF_Font* font_;
    int maxWidth_;
    std::vector<Line> lines_;
    int width_ = 0;
    std::string pendingSpace_;
    Color pendingColor_;
};

// Copies a rendered piece into the text picture, keeping the stronger
// alpha where pieces touch; `alpha` scales the piece's own.
void Compose(SDL_Surface* block, SDL_Surface* piece, int x0, int y0, float alpha) {
    const int alphaScale = static_cast<int>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    for (int y = 0; y < piece->h; ++y) {
        const int by = y0 + y;
        if (by < 0 || by >= block->h) continue;
        const auto* src = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(piece->pixels) + y * piece->pitch);
        auto* dst =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(block->pixels) + by * block->pitch);
        for (int x = 0; x < piece->w; ++x) {
            const int bx = x0 + x;
            if (bx < 0 || bx >= block->w) continue;
            const std::uint32_t s = src[x];
            const std::uint32_t sa = ((s >> 24) * static_cast<std::uint32_t>(alphaScale) + 127) / 255;
            if (sa > (dst[bx] >> 24)) dst[bx] = (sa << 24) | (s & 0x00FFFFFFu);
        }
    }
}

std::string CacheKey(const std::string& text, int pixelSize, Color color, int wrapWidth, bool bold,
                     TextAlign align) {
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize) + ',' + color.ToHex() + ',' + std::to_string(wrapWidth) + ',' +
           (bold ? 'b' : 'r') + ',' + std::to_string(static_cast<int>(align));
    return key;
}

// The advert's picture `t` seconds in: within 1500 x 720, coming slowly closer.
Vec2 AdvertPictureSize(const Picture& picture, float t) {
    const float w = static_cast<float>(picture.width);
    const float h = static_cast<float>(picture.height);
    const float fit = w > 0 && h > 0 ? std::min(1500.0f / w, 720.0f / h) * (1.0f + 0.006f * std::min(t, 20.0f)) : 0.0f;
    return {w * fit, h * fit};
}

int PixelSize(float fontSize) { return std::clamp(static_cast<int>(std::lround(fontSize)), 1, 400); }

}  // namespace

Renderer::Renderer(SDL_Renderer* target) : target_(target), pictures_(target) {
    report = [](const std::string& problem) { std::cerr << "wishes-dishes: " << problem << "\n"; };
    pictures_.report = [this](const std::string& problem) { Report(problem); };
    pictures_.onScreen = [this] {
        std::vector<DecodeJob> jobs;
        if (drawing_ != nullptr) jobs = PicturesOnScreen(*drawing_, FadedOut::LeftOut);
        if (advertPicture_ != nullptr) {
            jobs.push_back({advertPicture_->file,
                            HoldSize({advertPicture_->width, advertPicture_->height}, advertPictureSize_, true)});
        }
        return jobs;
    };
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(target_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A new screen changes most of the frame: the kept one would be
    // composed again anyway, and its pixels are better spent on the new
    // pictures while old and new are held side by side.
    pictures_.beforeNewPictures = [this] {
        ReleaseBackdrop();
        // The last frame's textures may go now, and a new one may come at
        // the address of an old one: the last frame's draws compare with
        // nothing.
        previousFrame_ = 0;
        newScreenFrame_ = frame_;
        if (beforeNewPictures) beforeNewPictures();
    };
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Report(std::string("texts cannot be drawn: ") + TTF_GetError());
}

Renderer::~Renderer() {
    for (auto& [key, block] : texts_) {
        if (block.texture) SDL_DestroyTexture(block.texture);
    }
    if (glow_) SDL_DestroyTexture(glow_);
    if (sky_) SDL_DestroyTexture(sky_);
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    for (SDL_Texture* scratch : scratch_) SDL_DestroyTexture(scratch);
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (ttfReady_) TTF_Quit();
}

void Renderer::Draw(Object& root, const Object* pressedButton, const Object* hoveredButton) {
    BeginFrame();
    hoveredButton_ = hoveredButton;
    DrawScene(root, pressedButton);
    EndFrame();
}

void Renderer::BeginFrame() {
    ++frame_;
    std::swap(stretchedBefore_, stretchedNow_);
    stretchedNow_.clear();
    measuredNewHeights_ = false;
    clips_.clear();
    list_.Clear();
    stats_ = FrameStats{};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(target_, &scaleX, &scaleY);
    canvasIsOutput_ = scaleX == 1.0f && scaleY == 1.0f;
    outputScale_ = {scaleX, scaleY};
}

void Renderer::DrawScene(Object& root, const Object* pressedButton) {
    drawing_ = &root;
    DrawVideos(root);
    openDropdown_ = nullptr;
    if (root.ActiveInHierarchy()) DrawObject(root, pressedButton);
    if (openDropdown_) DrawDropdownList(*openDropdown_);
    drawing_ = nullptr;
}

void Renderer::EndFrame() {
    const SDL_Rect canvas = Canvas();
    // What a panel hides is left out before anything else: what moves
    // under it then keeps nothing from being kept as it was.
    std::size_t sky = pendingSky_ ? pendingSky_->command : SIZE_MAX;
    stats_.hiddenDraws += static_cast<int>(list_.DropHidden(&sky));
    const std::optional<std::size_t> covering = list_.LastCovering(canvas);
    const std::size_t first = covering.value_or(0);
    if (pendingSky_) {
        // Nothing of the sky shows under a picture that covers the canvas.
        const bool shown = sky != SIZE_MAX && first <= sky;
        if (shown) skyShown_ = frame_;
        if (pendingSky_->direct) {
            if (shown) skyReleased_ = false;  // its picture is made again next frame
        } else if (shown && !ComposeSky(*pendingSky_->clip, pendingSky_->time, pendingSky_->plan)) {
            Report(std::string("the sky cannot be drawn into a picture of its own: ") + SDL_GetError());
            skyBroken_ = true;  // drawn layer by layer from the next frame on
        }
        pendingSky_.reset();
    }
    SendWithBackdrop(canvas, first, covering.has_value());
    ReleaseUnusedTargets();
    list_.Clear();
    for (SDL_Texture* scratch : scratch_) SDL_DestroyTexture(scratch);
    scratch_.clear();
    TrimTextCache();
    pictures_.EndFrame();
}

void Renderer::SendWithBackdrop(SDL_Rect canvas, std::size_t first, bool covered) {
    const bool alwaysClear = !CanvasFillsOutput();
    // The backdrop holds draws as they were in the last frame; its textures
    // were all alive then, so none of them can have been replaced by another
    // at the same address.
    const bool fresh = backdrop_ && backdropFrame_ + 1 == frame_ && backdropCovered_ == covered &&
                       backdropSky_ == skyVersion_ && BackdropFitsOutput();
    std::size_t held = 0;
    if (fresh) {
        held = list_.SameRun(first, backdropList_);
        if (held != backdropList_.Size()) held = 0;
    }
    const double screen = static_cast<double>(canvas.w) * canvas.h;
    if (held == 0 && !fresh && RedrawAroundPanel(canvas, first, covered)) {
        held = list_.Size() - first;
    }
    if (held == 0 && fresh && backdropWhole_) {
        if (RedrawChanged(canvas, first, covered)) {
            held = list_.Size() - first;
        } else {
            redrawFailed_ = frame_;
        }
    }
    // A backdrop that holds only the run of draws a frame begins with may
    // give way to one of the whole frame.
    const bool partial = held > 0 && !backdropWhole_;
    const bool settled = newScreenFrame_ + kNewScreenFrames <= frame_;
    if ((held == 0 || partial) && settled && previousFrame_ + 1 == frame_ && previousCovered_ == covered) {
        // Draws that stayed as they were since the last frame are likely to
        // stay a while: they go into the backdrop when that saves enough.
        const std::size_t same = list_.SameRun(first, previous_);
        const bool runWorth = same > 0 && list_.RangeArea(first, first + same, canvas) >= kBackdropWorth * screen;
        const bool still = same == list_.Size() - first;
        stillFrames_ = still ? (stillChecked_ + 1 == frame_ ? stillFrames_ + 1 : 1) : 0;
        stillChecked_ = frame_;
        // Or nearly all of the frame stayed: the whole of it goes in, and
        // from the next frame on only what changes is drawn again. When the
        // run alone is worth keeping too, the whole goes in only if drawing
        // the parts again costs less than drawing the rest of the frame.
        bool whole = false;
        if ((redrawFailed_ == 0 || redrawFailed_ + kRetryWhole < frame_) &&
            list_.RangeArea(first, list_.Size(), canvas, kBlendCost) >= kBackdropWorth * screen) {
            const std::optional<std::vector<SDL_Rect>> changed = list_.Changed(first, previous_, canvas);
            // A frame that has stayed the same throughout for a few frames
            // goes in whole: from the next frame on, while it stays so,
            // nothing is drawn. (One that changes every other frame is
            // better drawn over the run.)
            whole = changed && RedrawableParts(canvas, first, *changed, covered) &&
                    (!runWorth || (still && stillFrames_ >= kStillFrames) ||
                     PartsCost(first, *changed, covered) <
                         list_.RangeArea(first + same, list_.Size(), canvas, kBlendCost));
        }
        if (whole && ComposeBackdrop(canvas, first, list_.Size(), covered)) {
            held = list_.Size() - first;
        } else if (held == 0 && runWorth && ComposeBackdrop(canvas, first, first + same, covered)) {
            held = same;
        }
    }
    stats_.hiddenDraws += static_cast<int>(first);
    SDL_Point output{};
    SDL_GetRendererOutputSize(target_, &output.x, &output.y);
    const bool sameOutput = shownFrame_ != 0 && shownFrame_ + 1 == frame_ && SDL_RectEquals(&shownCanvas_, &canvas) &&
                            shownOutput_.x == output.x && shownOutput_.y == output.y;
    // The backdrop holds the whole frame as the window shows it already.
    stats_.unchanged =
        keepUnchanged_ && sameOutput && held > 0 && first + held == list_.Size() && backdropDrawn_ != frame_;
    if (keepUnchanged_) {
        shownFrame_ = frame_;
        shownCanvas_ = canvas;
        shownOutput_ = output;
    }
    if (stats_.unchanged) {
        backdropFrame_ = frame_;
    } else if (held > 0) {
        if (alwaysClear) DrawList::ClearCanvas(target_, canvas, stats_);
        const float w = static_cast<float>(canvas.w);
        const float h = static_cast<float>(canvas.h);
        const Vec2 share = CanvasShare(canvas);
        const SDL_Color white{255, 255, 255, 255};
        const std::array<SDL_Vertex, 4> corners{
            SDL_Vertex{{0, 0}, white, {0, 0}}, SDL_Vertex{{w, 0}, white, {share.x, 0}},
            SDL_Vertex{{w, h}, white, {share.x, share.y}}, SDL_Vertex{{0, h}, white, {0, share.y}}};
        const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
        DrawList copy;
        copy.Add(backdrop_, corners.data(), 4, indices.data(), 6, nullptr);
        copy.SendRange(target_, canvas, 0, 1, stats_);
        list_.SendRange(target_, canvas, first + held, list_.Size(), stats_);
        backdropFrame_ = frame_;
    } else {
        if (!covered || alwaysClear) DrawList::ClearCanvas(target_, canvas, stats_);
        list_.SendRange(target_, canvas, first, list_.Size(), stats_);
    }
    previous_.CopyFrom(list_, first, list_.Size());
    previousCovered_ = covered;
    previousFrame_ = frame_;
}

bool Renderer::ComposeBackdrop(SDL_Rect canvas, std::size_t begin, std::size_t end, bool covered) {
    if (backdropBroken_) return false;
    const SDL_Point size = KeptPictureSize(canvas);
    if (backdrop_) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(backdrop_, nullptr, nullptr, &width, &height);
        if (width != size.x || height != size.y) {
            SDL_DestroyTexture(backdrop_);
            backdrop_ = nullptr;
        }
    }
    if (!backdrop_) {
        if (SDL_RenderTargetSupported(target_)) {
            backdrop_ = SDL_CreateTexture(target_, kCachedFormat, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
        }
        if (!backdrop_) {
            backdropBroken_ = true;
            return false;
        }
        MarkOpaque(backdrop_);  // covered, or cleared first
    }
    // At the output's pixels it is copied pixel for pixel; at the canvas's,
    // scaled into a window of another size.
    SDL_SetTextureScaleMode(backdrop_, KeptAtOutput() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (SDL_SetRenderTarget(target_, backdrop_) != 0) {
        backdropBroken_ = true;
        return false;
    }
    DrawAsIntoOutput();
    FrameStats composed;
    if (!covered) DrawList::ClearCanvas(target_, {0, 0, canvas.w, canvas.h}, composed);
    list_.SendRange(target_, {0, 0, canvas.w, canvas.h}, begin, end, composed);
    SDL_SetRenderTarget(target_, nullptr);
    stats_.cachePixels += composed.paintedPixels;
    stats_.draws += composed.draws;
    backdropDrawn_ = frame_;
    backdropList_.CopyFrom(list_, begin, end);
    backdropCovered_ = covered;
    backdropSky_ = skyVersion_;
    backdropScale_ = KeptPictureScale();
    backdropWhole_ = end == list_.Size();
    return true;
}

bool Renderer::BackdropFitsOutput() const {
    const SDL_FPoint scale = KeptPictureScale();
    return backdropScale_.x == scale.x && backdropScale_.y == scale.y;
}

SDL_Point Renderer::KeptPictureSize(SDL_Rect canvas) const {
    if (!KeptAtOutput()) return {canvas.w, canvas.h};
    // The scale times the canvas's size may come out a hair over a whole
    // number of pixels.
    const auto pixels = [](int length, float scale) {
        return std::max(1, static_cast<int>(std::ceil(static_cast<float>(length) * scale - 0.01f)));
    };
    return {pixels(canvas.w, outputScale_.x), pixels(canvas.h, outputScale_.y)};
}

Vec2 Renderer::CanvasShare(SDL_Rect canvas) const {
    if (!KeptAtOutput()) return {1.0f, 1.0f};
    const SDL_Point size = KeptPictureSize(canvas);
    return {static_cast<float>(canvas.w) * outputScale_.x / static_cast<float>(size.x),
            static_cast<float>(canvas.h) * outputScale_.y / static_cast<float>(size.y)};
}

void Renderer::DrawAsIntoOutput() {
    // The render target starts unscaled at its own top-left corner; drawn
    // with the output's scale, every draw falls on the pixels it takes in
    // the output, but for the whole pixels the output's viewport is moved
    // by.
    if (KeptAtOutput()) SDL_RenderSetScale(target_, outputScale_.x, outputScale_.y);
}

double Renderer::PartsCost(std::size_t first, const std::vector<SDL_Rect>& parts, bool covered) const {
    double redrawn = 0.0;
    for (const SDL_Rect& part : parts) {
        redrawn += list_.RangeArea(first, list_.Size(), part, kBlendCost) +
                   (covered ? 0.0 : static_cast<double>(part.w) * part.h);
    }
    return redrawn;
}

bool Renderer::RedrawableParts(SDL_Rect canvas, std::size_t first, const std::vector<SDL_Rect>& parts,
                               bool covered) const {
    const double screen = static_cast<double>(canvas.w) * canvas.h;
    double area = 0.0;
    for (const SDL_Rect& part : parts) area += static_cast<double>(part.w) * part.h;
    if (area > kMostChanged * screen) return false;
    const double redrawn = PartsCost(first, parts, covered);
    // Drawing the parts again and copying the backdrop must cost less than
    // drawing the frame afresh.
    const double afresh = list_.RangeArea(first, list_.Size(), canvas, kBlendCost) + (covered ? 0.0 : screen);
    if (redrawn + screen >= afresh) return false;
    return std::all_of(parts.begin(), parts.end(),
                       [&](const SDL_Rect& part) { return list_.ExactWithin(first, part, canvas); });
}

bool Renderer::RedrawChanged(SDL_Rect canvas, std::size_t first, bool covered) {
    const std::optional<std::vector<SDL_Rect>> changed = list_.Changed(first, backdropList_, canvas);
    if (!changed || !RedrawableParts(canvas, first, *changed, covered)) return false;
    if (!changed->empty() && !RedrawParts(canvas, first, covered, *changed)) return false;
    backdropList_.CopyFrom(list_, first, list_.Size());
    return true;
}

bool Renderer::RedrawAroundPanel(SDL_Rect canvas, std::size_t first, bool covered) {
    // The sky changed since the backdrop was drawn, under the same draws or
    // under draws that changed only where they can be drawn again in part
    // (sparks over the sky): those parts are drawn again too.
    if (!backdrop_ || backdropFrame_ + 1 != frame_ || backdropCovered_ != covered || backdropSky_ == skyVersion_ ||
        !BackdropFitsOutput() || !backdropWhole_) {
        return false;
    }
    const std::optional<std::vector<SDL_Rect>> changed = list_.Changed(first, backdropList_, canvas);
    if (!changed || (!changed->empty() && !RedrawableParts(canvas, first, *changed, covered))) return false;
    // Where a panel leaves nothing of what is under it showing, its pixels
    // come from the draws from the panel on, which are as they were outside
    // the parts that changed.
    std::optional<SDL_Rect> panel = list_.LargestHidden(first, canvas);
    const double worth = kPanelWorth * canvas.w * canvas.h;
    std::vector<SDL_Rect> around;
    // A stretched picture the parts' edges would cut is drawn whole in one
    // of them: the part left out shrinks off it, a few times at most.
    for (int tries = 0;; ++tries) {
        if (!panel || tries == 8 || static_cast<double>(panel->w) * panel->h < worth) return false;
        const int right = panel->x + panel->w;
        const int bottom = panel->y + panel->h;
        around.clear();
        std::optional<SDL_Rect> cut;
        for (const SDL_Rect& part :
             {SDL_Rect{0, 0, canvas.w, panel->y}, SDL_Rect{0, bottom, canvas.w, canvas.h - bottom},
              SDL_Rect{0, panel->y, panel->x, panel->h}, SDL_Rect{right, panel->y, canvas.w - right, panel->h}}) {
            if (part.w <= 0 || part.h <= 0) continue;
            cut = list_.CutShort(first, part, canvas, &*changed);
            if (cut) break;
            around.push_back(part);
        }
        if (!cut) break;
        // Of the four ways to leave the picture out of the panel's part,
        // the one that keeps the most of it.
        const SDL_Rect p = *panel;
        const SDL_Rect b = *cut;
        panel.reset();
        for (const SDL_Rect& smaller : {SDL_Rect{p.x, b.y + b.h, p.w, p.y + p.h - (b.y + b.h)},
                                        SDL_Rect{p.x, p.y, p.w, b.y - p.y},
                                        SDL_Rect{b.x + b.w, p.y, p.x + p.w - (b.x + b.w), p.h},
                                        SDL_Rect{p.x, p.y, b.x - p.x, p.h}}) {
            SDL_Rect inside{};
            if (!SDL_IntersectRect(&smaller, &p, &inside) || SDL_RectEquals(&inside, &p) ||
                SDL_HasIntersection(&inside, &b)) {
                continue;
            }
            if (!panel || static_cast<std::int64_t>(inside.w) * inside.h >
                              static_cast<std::int64_t>(panel->w) * panel->h) {
                panel = inside;
            }
        }
    }
    around.insert(around.end(), changed->begin(), changed->end());
    if (!RedrawParts(canvas, first, covered, around)) return false;
    if (!changed->empty()) backdropList_.CopyFrom(list_, first, list_.Size());
    stats_.redrawnAroundPanel = true;
    backdropSky_ = skyVersion_;
    return true;
}

bool Renderer::RedrawParts(SDL_Rect canvas, std::size_t first, bool covered, const std::vector<SDL_Rect>& parts) {
    if (SDL_SetRenderTarget(target_, backdrop_) != 0) {
        backdropBroken_ = true;
        return false;
    }
    DrawAsIntoOutput();
    // Scaled, a part's edges fall between output pixels, and a pixel that
    // the part crosses is cut off or not as the clip is rounded: a part
    // reaches an output pixel further each way, drawn as afresh there too.
    int margin = 0;
    if (KeptAtOutput()) {
        margin = static_cast<int>(std::ceil(1.0f / std::min(outputScale_.x, outputScale_.y)));
    }
    FrameStats composed;
    for (SDL_Rect part : parts) {
        if (margin > 0) {
            const SDL_Rect grown{part.x - margin, part.y - margin, part.w + 2 * margin, part.h + 2 * margin};
            if (!SDL_IntersectRect(&grown, &canvas, &part)) continue;
        }
        if (!covered) {
            // The clear, within the part only (a clear would take it all).
            SDL_RenderSetClipRect(target_, &part);
            SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
            SDL_RenderFillRect(target_, &part);
            SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
            composed.paintedPixels += static_cast<std::int64_t>(part.w) * part.h;
        }
        list_.SendRange(target_, {0, 0, canvas.w, canvas.h}, first, list_.Size(), composed, &part);
    }
    SDL_SetRenderTarget(target_, nullptr);
    stats_.cachePixels += composed.paintedPixels;
    stats_.draws += composed.draws;
    backdropDrawn_ = frame_;
    return true;
}

SDL_Rect Renderer::Canvas() const {
    SDL_Rect viewport;
    SDL_RenderGetViewport(target_, &viewport);
    // Drawing is placed from the viewport's corner, wherever that is.
    return {0, 0, viewport.w, viewport.h};
}

bool Renderer::CanvasFillsOutput() const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(target_, &width, &height) != 0) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(target_, &viewport);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(target_, &scaleX, &scaleY);
    return viewport.x <= 0 && viewport.y <= 0 && static_cast<float>(viewport.w) * scaleX >= static_cast<float>(width) &&
           static_cast<float>(viewport.h) * scaleY >= static_cast<float>(height);
}

void Renderer::Submit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, const SDL_Vertex* whole) {
    list_.Add(texture, vertices, vertexCount, indices, indexCount, clips_.empty() ? nullptr : &clips_.back(),
              additive_, texture ? pictures_.OpaqueInside(texture) : nullptr, whole);
}

std::optional<AdvertOnScreen> AdvertOnScreenOf(Engine& engine) {
    auto* house = dynamic_cast<HouseAdverts*>(&engine.Adverts());
    return house != nullptr ? house->OnScreen() : std::nullopt;
}

void Renderer::DrawWithAdvert(Engine& engine, const Object* pressedButton, const Object* hoveredButton) {
    BeginFrame();
    hoveredButton_ = hoveredButton;
    const std::optional<AdvertOnScreen> advert = AdvertOnScreenOf(engine);
    std::optional<AdvertCaptions> captions;
    const Picture* picture = nullptr;
    if (advert) {
        captions = CaptionsFor(engine, *advert, advertWords_);
        picture = engine.Media().FindPicture(captions->picture);
    }
    // The advert is drawn over the scene; its picture is on the screen too.
    advertPicture_ = picture;
    if (picture != nullptr) advertPictureSize_ = AdvertPictureSize(*picture, static_cast<float>(advert->elapsed));
    DrawScene(engine.Root(), pressedButton);
    if (advert) DrawAdvert(*advert, *captions, picture);
    advertPicture_ = nullptr;
    EndFrame();
}

void Renderer::DrawAdvert(const AdvertOnScreen& advert, const AdvertCaptions& captions,
                          const Picture* picture) {
    constexpr float kWidth = 1920.0f;
    constexpr float kHeight = 1080.0f;
    const Transform2D canvas;
    const bool video = advert.kind == AdKind::RewardedVideo;
    const float t = static_cast<float>(advert.elapsed);
    clips_.clear();
    FillQuad(nullptr, canvas, {0, 0}, {kWidth, kHeight}, {0, 0}, {1, 1}, Color::Rgb(8, 6, 26));

    if (picture != nullptr) {
        // A still would read as a banner: the picture fades in, drifts and
        // comes slowly closer.
        const Vec2 size = AdvertPictureSize(*picture, t);
        if (SDL_Texture* texture = PictureTexture(*picture, size); texture != nullptr && picture->width > 0) {
            const Vec2 centre{kWidth / 2 + 18.0f * std::sin(t * 0.5f), 470.0f};
            const Vec2 half = size * 0.5f;
            FillQuad(texture, canvas, centre - half, centre + half, {0, 0}, {1, 1},
                     Color{1, 1, 1, std::clamp(t / 0.5f, 0.0f, 1.0f)});
        }
    }
    TextStyle title;
    title.text = captions.title;
    title.color = Color::Rgb(255, 233, 176);
    title.fontSize = 52.0f;
    title.bold = true;
    title.wrapWidth = 1600.0f;
    DrawText(Transform2D::Make({kWidth / 2, 930.0f}, 0, {1, 1}), {1600.0f, 120.0f}, title, 1.0f);

    TextStyle label;
    label.text = captions.label;
    label.color = Color::Rgb(233, 227, 250);
    label.fontSize = 28.0f;
    label.align = TextAlign::Left;
    DrawText(Transform2D::Make({400.0f, 80.0f}, 0, {1, 1}), {720.0f, 50.0f}, label, 1.0f);

    const int left = static_cast<int>(std::ceil(advert.secondsLeft));
    if (video) {
        TextStyle countdown = label;
        countdown.text = captions.countdown;
        countdown.align = TextAlign::Right;
        countdown.bold = true;
        DrawText(Transform2D::Make({1460.0f, 80.0f}, 0, {1, 1}), {560.0f, 50.0f}, countdown, 1.0f);
        const double length = advert.elapsed + advert.secondsLeft;
        const float done = length > 0 ? static_cast<float>(advert.elapsed / length) : 1.0f;
        FillQuad(nullptr, canvas, {0, kHeight - 14}, {kWidth, kHeight}, {0, 0}, {1, 1}, Color::Rgb(40, 32, 70));
        FillQuad(nullptr, canvas, {0, kHeight - 14}, {kWidth * std::clamp(done, 0.0f, 1.0f), kHeight}, {0, 0},
                 {1, 1}, Color::Rgb(255, 200, 90));
    }

    const SDL_FRect& button = kAdvertCloseButton;
    const Vec2 buttonCentre{button.x + button.w / 2, button.y + button.h / 2};
    TextStyle mark = label;
    mark.align = TextAlign::Center;
    mark.bold = true;
    mark.fontSize = 56.0f;
    if (advert.closable) {
        FillQuad(nullptr, canvas, {button.x, button.y}, {button.x + button.w, button.y + button.h}, {0, 0}, {1, 1},
                 Color::Rgb(255, 255, 255, 40));
        mark.text = "X";
    } else {
        mark.text = std::to_string(left);  // the interstitial's wait before it can be closed
        mark.color = Color::Rgb(150, 140, 180);
    }
    DrawText(Transform2D::Make(buttonCentre, 0, {1, 1}), {button.w, button.h}, mark, 1.0f);
}

void Renderer::DrawVideos(Object& root) {
    std::vector<const VideoPlayer*> players;
    root.ForEach([&players](Object& object) {
        const VideoPlayer* video = object.GetVideo();
        if (video && video->clip && video->renderTarget == RenderTarget::CameraFarPlane &&
            video->HasFrame() && object.ActiveInHierarchy()) {
            players.push_back(video);
        }
    });
    // The last video shown in full over an opaque background hides those
    // before it: it keeps its slow layers in one picture. A video fading in
    // or out over another is drawn as it is.
    const VideoPlayer* keeper = nullptr;
    for (const VideoPlayer* video : players) {
        if (video->cameraAlpha >= 1.0f && video->clip->background.a >= 1.0f) keeper = video;
    }
    std::vector<VideoSprite> sprites;
    for (const VideoPlayer* video : players) {
        const VideoClip& clip = *video->clip;
        const double time = video->Time();
        SkyPlan plan;
        if (video == keeper && !skyReleased_) {
            plan = PlanSky(clip, time);
            if (plan.layers > 0 && !SkyTexture()) plan = SkyPlan{};
        }
        double liftedTime = time;
        if (plan.layers > 0) {
            // Composed at the frame's end, and only if it is not hidden. Its
            // pictures are wanted all the same, so that the picture cache
            // keeps them for the next composition.
            for (std::size_t i = 0; i < plan.layers; ++i) {
                if (clip.layers[i].kind != VideoLayer::Kind::Picture || !clip.layers[i].picture) continue;
                sprites.clear();
                EvaluateLayer(clip.layers[i], time, sprites);
                if (!sprites.empty()) {
                    PictureTexture(*clip.layers[i].picture, sprites.back().size, sprites.back().rotation == 0.0f);
                }
            }
            // A picture kept from an earlier moment shows its lifted layers
            // as they were then, on the canvas too.
            if (SkyHolds(clip, time, plan)) {
                liftedTime = skyKey_.time;
                plan.region = skyKey_.region;
            }
            pendingSky_ = PendingSky{&clip, time, plan, list_.Size()};
            const SDL_Rect canvas = Canvas();
            FillQuad(sky_, Transform2D{}, {0, 0}, {static_cast<float>(canvas.w), static_cast<float>(canvas.h)}, {0, 0},
                     CanvasShare(canvas), Color::White());
        }
        DrawClipLayers(clip, time, plan, liftedTime, video->cameraAlpha);
        if (video == keeper && skyReleased_ && list_.Size() > 0) {
            // Whether the sky shows again is known once the frame's draws
            // are: its last layer is what a panel over it hides last.
            pendingSky_ = PendingSky{&clip, time, SkyPlan{}, list_.Size() - 1, true};
        }
    }
}

void Renderer::DrawClipLayers(const VideoClip& clip, double time, const SkyPlan& plan, double liftedTime,
                              float alpha) {
    std::vector<VideoSprite> sprites;
    if (plan.layers == 0) sprites.push_back(BackgroundOf(clip));
    const std::vector<SDL_Rect> within{plan.region};
    for (std::size_t i = plan.layers; i < clip.layers.size(); ++i) {
        const bool lifted = std::find(plan.lifted.begin(), plan.lifted.end(), i) != plan.lifted.end();
        if (!lifted) {
            EvaluateLayer(clip.layers[i], time, sprites);
            continue;
        }
        DrawSprites(sprites, alpha);
        sprites.clear();
        EvaluateLayer(clip.layers[i], liftedTime, sprites);
        within_ = &within;
        DrawSprites(sprites, alpha);
        within_ = nullptr;
        sprites.clear();
    }
    DrawSprites(sprites, alpha);
}

void Renderer::DrawSprites(const std::vector<VideoSprite>& sprites, float alpha) {
    for (const VideoSprite& sprite : sprites) {
        const Color color = WithAlpha(sprite.tint, alpha);
        if (color.a <= 0.0f) continue;
        if (sprite.disc) {
            DrawGlow(sprite.center, std::max(sprite.size.x, sprite.size.y), color);
            continue;
        }
        SDL_Texture* texture =
            sprite.picture ? PictureTexture(*sprite.picture, sprite.size, sprite.rotation == 0.0f) : nullptr;
        if (sprite.picture && !texture) continue;
        const Transform2D place = Transform2D::Make(sprite.center, sprite.rotation, {1, 1});
        const Vec2 half = sprite.size * 0.5f;
        FillQuad(texture, place, {-half.x, -half.y}, half, {0, 0}, {1, 1}, color);
    }
}

bool Renderer::LayerIsSlow(const VideoLayer& layer, double time) {
    std::vector<VideoSprite> now;
    std::vector<VideoSprite> next;
    EvaluateLayer(layer, time, now);
    EvaluateLayer(layer, time + kSkyStep, next);
    if (now.size() != next.size()) return false;  // it shows or hides within the step
    for (std::size_t i = 0; i < now.size(); ++i) {
        const VideoSprite& a = now[i];
        const VideoSprite& b = next[i];
        // How far a corner of the sprite travels: its centre, half its
        // growth, and its turn along half its diagonal.
        const float turn = std::fabs(b.rotation - a.rotation) * std::numbers::pi_v<float> / 180.0f;
        const float reach = std::hypot(a.size.x, a.size.y) / 2;
        const float travel = std::hypot(b.center.x - a.center.x, b.center.y - a.center.y) +
                             std::max(std::fabs(b.size.x - a.size.x), std::fabs(b.size.y - a.size.y)) / 2 +
                             turn * reach;
        const bool slow = a.picture == b.picture && travel <= kSlowTravel &&
                          std::fabs(b.tint.a - a.tint.a) <= kSlowFade && a.tint.r == b.tint.r &&
                          a.tint.g == b.tint.g && a.tint.b == b.tint.b;
        if (!slow) return false;
    }
    return true;
}

std::size_t Renderer::SlowLayerCount(const VideoClip& clip, double time) const {
    std::size_t count = 0;
    while (count < clip.layers.size() && LayerIsSlow(clip.layers[count], time)) ++count;
    return count;
}

std::optional<SDL_Rect> Renderer::LayerBounds(const VideoLayer& layer, double time, float reach) {
    std::vector<VideoSprite> sprites;
    EvaluateLayer(layer, time, sprites);
    std::optional<SDL_Rect> bounds;
    for (const VideoSprite& sprite : sprites) {
        // A star's glow reaches as far again as its core; a turned picture
        // as far as it shows from its centre, whichever way it is turned.
        Vec2 half = sprite.size * 0.5f;
        if (sprite.disc) {
            const float core = std::max(sprite.size.x, sprite.size.y);
            half = {core, core};
        } else if (sprite.rotation != 0.0f) {
            const float r = reach * std::hypot(half.x, half.y);
            half = {r, r};
        }
        // A pixel is mixed from the texels around it: a pixel further each way.
        const auto x0 = static_cast<int>(std::floor(sprite.center.x - half.x)) - 1;
        const auto y0 = static_cast<int>(std::floor(sprite.center.y - half.y)) - 1;
        const auto x1 = static_cast<int>(std::ceil(sprite.center.x + half.x)) + 1;
        const auto y1 = static_cast<int>(std::ceil(sprite.center.y + half.y)) + 1;
        const SDL_Rect one{x0, y0, x1 - x0, y1 - y0};
        if (bounds) {
            SDL_UnionRect(&*bounds, &one, &*bounds);
        } else {
            bounds = one;
        }
    }
    return bounds;
}

Renderer::SkyPlan Renderer::PlanSky(const VideoClip& clip, double time) {
    SkyPlan plan;
    plan.layers = SlowLayerCount(clip, time);
    // SDL's software renderer samples a stretched picture cut at an edge
    // from other texels: there the sky's picture holds its first layers alone.
    if (plan.layers == 0 || software_) return plan;
    const SDL_Rect canvas = Canvas();
    const double most = kMostUnderLifted * canvas.w * canvas.h;
    std::optional<SDL_Rect> region;
    std::optional<SDL_Rect> now;
    std::vector<VideoSprite> sprites;
    for (std::size_t i = plan.layers; i < clip.layers.size(); ++i) {
        const VideoLayer& layer = clip.layers[i];
        sprites.clear();
        EvaluateLayer(layer, time, sprites);
        if (region && layer.kind == VideoLayer::Kind::Picture && layer.picture && sprites.size() == 1 &&
            sprites[0].rotation == 0.0f && LayerIsSlow(layer, time)) {
            std::vector<VideoSprite> next;
            EvaluateLayer(layer, time + kSkyStep, next);
            if (next.size() == 1 && next[0].rotation == 0.0f) {
                plan.lifted.push_back(i);
                continue;
            }
        }
        // Any other layer stays on the canvas, under those lifted after it:
        // where it goes, they cannot be in the picture.
        float reach = 1.0f;
        if (layer.kind == VideoLayer::Kind::Picture && layer.picture && !sprites.empty()) {
            SDL_Texture* texture =
                PictureTexture(*layer.picture, sprites.back().size, sprites.back().rotation == 0.0f);
            int tw = 0;
            int th = 0;
            const std::vector<SDL_Rect>* parts = texture ? pictures_.VisibleParts(texture) : nullptr;
            if (parts && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw > 0 && th > 0) {
                double far = 0.0;
                for (const SDL_Rect& part : *parts) {
                    for (const int x : {part.x, part.x + part.w}) {
                        for (const int y : {part.y, part.y + part.h}) {
                            far = std::max(far, std::hypot(x - tw / 2.0, y - th / 2.0));
                        }
                    }
                }
                reach = static_cast<float>(std::min(1.0, far / std::hypot(tw / 2.0, th / 2.0)));
            }
        }
        const std::optional<SDL_Rect> at = LayerBounds(layer, time, reach);
        const std::optional<SDL_Rect> later = LayerBounds(layer, time + kSkyStep, reach);
        std::optional<SDL_Rect> grown = region;
        std::optional<SDL_Rect> grownNow = now;
        const auto add = [](std::optional<SDL_Rect>& to, const std::optional<SDL_Rect>& bounds) {
            if (!bounds) return;
            if (to) {
                SDL_UnionRect(&*to, &*bounds, &*to);
            } else {
                to = bounds;
            }
        };
        add(grown, at);
        add(grown, later);
        add(grownNow, at);
        // This layer and all after it stay on the canvas, over every layer
        // lifted so far.
        if (grown && static_cast<double>(grown->w) * grown->h > most) break;
        region = grown;
        now = grownNow;
    }
    if (plan.lifted.empty() || !region) {
        plan.lifted.clear();
        return plan;
    }
    SDL_Rect cut{};
    if (!SDL_IntersectRect(&*region, &canvas, &cut)) {
        plan.lifted.clear();
        return plan;
    }
    plan.region = OffHalfPixels(cut);
    // Off the canvas it may go anywhere.
    if (now && !SDL_IntersectRect(&*now, &canvas, &plan.now)) plan.now = {};
    return plan;
}

SDL_Texture* Renderer::SkyTexture() {
    if (skyBroken_) return nullptr;
    // Like the backdrop, at the output's pixels where that is exact.
    const SDL_Point size = KeptPictureSize(Canvas());
    const SDL_FPoint scale = KeptPictureScale();
    if (sky_) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(sky_, nullptr, nullptr, &width, &height);
        if (width == size.x && height == size.y && skyScale_.x == scale.x && skyScale_.y == scale.y) return sky_;
        ReleaseSky();
        skyReleased_ = false;  // not hidden: made again at once
    }
    if (!SDL_RenderTargetSupported(target_)) {
        skyBroken_ = true;
        return nullptr;
    }
    sky_ = SDL_CreateTexture(target_, kCachedFormat, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!sky_) {
        skyBroken_ = true;
        return nullptr;
    }
    skyScale_ = scale;
    SDL_SetTextureScaleMode(sky_, KeptAtOutput() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    MarkOpaque(sky_);  // the clip's background covers it
    return sky_;
}

bool Renderer::SkyHolds(const VideoClip& clip, double time, const SkyPlan& plan) const {
    if (skyKey_.clip != &clip || skyKey_.layers != plan.layers || skyKey_.lifted != plan.lifted) return false;
    // What lies under a lifted layer must not have gone where the picture
    // holds the lifted layer (a machine so slow that the sky is kept past
    // its step).
    if (!plan.lifted.empty() && !SDL_RectEmpty(&plan.now)) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&plan.now, &skyKey_.region, &both) || !SDL_RectEquals(&both, &plan.now)) return false;
    }
    const std::uint64_t frames = frame_ - skyKey_.frame;
    const bool slowFrames = frames > 0 && time - skyKey_.time > kSkyStep * static_cast<double>(frames);
    return skyKey_.step == SkyStep(time) || (frames < kSkyFrames && slowFrames);
}

SDL_Rect Renderer::OffHalfPixels(SDL_Rect r) const {
    const SDL_FPoint scale = KeptPictureScale();
    const auto onHalf = [](int edge, float s) {
        const double at = static_cast<double>(edge) * s;
        return std::fabs(at - std::floor(at) - 0.5) < 0.01;
    };
    const SDL_Rect canvas = Canvas();
    int x0 = r.x;
    int y0 = r.y;
    int x1 = r.x + r.w;
    int y1 = r.y + r.h;
    while (x0 > canvas.x && onHalf(x0, scale.x)) --x0;
    while (y0 > canvas.y && onHalf(y0, scale.y)) --y0;
    while (x1 < canvas.x + canvas.w && onHalf(x1, scale.x)) ++x1;
    while (y1 < canvas.y + canvas.h && onHalf(y1, scale.y)) ++y1;
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Renderer::ComposeSky(const VideoClip& clip, double time, const SkyPlan& plan) {
    const SDL_Rect canvas = Canvas();
    if (SkyHolds(clip, time, plan)) return true;
    skyKey_ = {};
    // The layers as they are now, drawn the same way as on the canvas; the
    // lifted ones around the region that the canvas draws them in.
    std::vector<VideoSprite> sprites{BackgroundOf(clip)};
    for (std::size_t i = 0; i < plan.layers; ++i) EvaluateLayer(clip.layers[i], time, sprites);
    std::swap(list_, skyList_);
    list_.Clear();
    DrawSprites(sprites, 1.0f);
    if (!plan.lifted.empty()) {
        std::vector<SDL_Rect> around;
        AddOutside({canvas}, plan.region, around);
        for (const std::size_t i : plan.lifted) {
            sprites.clear();
            EvaluateLayer(clip.layers[i], time, sprites);
            within_ = &around;
            DrawSprites(sprites, 1.0f);
            within_ = nullptr;
        }
    }
    std::swap(list_, skyList_);
    if (SDL_SetRenderTarget(target_, sky_) != 0) {
        skyList_.Clear();
        return false;
    }
    DrawAsIntoOutput();
    FrameStats composed;
    skyList_.Send(target_, {0, 0, canvas.w, canvas.h}, false, composed);
    skyList_.Clear();
    SDL_SetRenderTarget(target_, nullptr);
    stats_.cachePixels += composed.paintedPixels;
    stats_.draws += composed.draws;
    skyKey_ = {&clip, SkyStep(time), plan.layers, plan.lifted, plan.region, frame_, time};
    ++skyVersion_;
    return true;
}

void Renderer::ReleaseUnusedTargets() {
    // A new screen that hides the sky (a panel over it all) hides it for a
    // while: its picture goes at once, before what the new screen brings in
    // its first frames (the driver compiling its shaders) comes on top.
    const bool hiddenByNewScreen = newScreenFrame_ == frame_ && skyShown_ != frame_;
    if (sky_ && (hiddenByNewScreen || skyShown_ + kUnusedTargetFrames < frame_)) ReleaseSky();
    if (backdrop_ && std::max(backdropFrame_, backdropDrawn_) + kUnusedTargetFrames < frame_) ReleaseBackdrop();
}

void Renderer::ReleaseSky() {
    if (!sky_) return;
    SDL_DestroyTexture(sky_);
    sky_ = nullptr;
    skyKey_ = {};
    ++skyVersion_;  // nothing kept may hold the old picture
    skyReleased_ = true;
}

void Renderer::ReleaseBackdrop() {
    if (!backdrop_) return;
    SDL_DestroyTexture(backdrop_);
    backdrop_ = nullptr;
    backdropFrame_ = 0;
    backdropList_.Clear();
    backdropWhole_ = false;
}

void Renderer::TargetsLost() {
    shownFrame_ = 0;
    skyKey_ = {};
    ++skyVersion_;
    backdropFrame_ = 0;
}

void Renderer::DrawObject(Object& object, const Object* pressedButton) {
    if (!object.ActiveSelf()) return;
    const float alpha = object.WorldAlpha();
    const Transform2D world = object.WorldTransform();

    if (const Image* image = object.GetImage()) {
        Color tint = WithAlpha(image->tint, alpha);
        if (const Button* button = object.GetButton()) {
            if (!button->interactable || !object.Interactable()) {
                tint = Shaded(tint, kDisabledShade);
            } else if (&object == pressedButton) {
                tint = Shaded(tint, kPressedShade);
            }
        }
        if (tint.a > 0.0f) DrawImage(object, *image, tint);
        // A button drawn by its children's pictures lights them instead.
        const bool hovered = &object == hoveredButton_ ||
                             (object.Parent() == hoveredButton_ && hoveredButton_ != nullptr &&
                              hoveredButton_->GetImage() == nullptr);
        if (hovered && hoveredButton_ != pressedButton && tint.a > 0.0f) DrawHoverLight(object, *image);
    }
    if (Text* text = object.GetText()) {
        TextStyle style;
        style.text = text->text;
        style.color = text->color;
        style.fontSize = text->fontSize;
        style.align = text->align;
        style.bold = text->bold;
        style.wrapWidth = text->wrap ? object.size.x : 0.0f;
        const TextBlock& block = Block(style);
        // Size fitters read the measured height in the next layout pass.
        const float height = static_cast<float>(block.height);
        if (std::fabs(text->preferredHeight - height) > 0.5f) {
            text->preferredHeight = height;
            measuredNewHeights_ = true;
        }
        DrawText(world, object.size, style, alpha);
    }
    if (const Slider* slider = object.GetSlider(); slider && object.ChildCount() == 0 && !object.GetImage()) {
        DrawSliderTrack(object, *slider);
    }
    if (const Dropdown* dropdown = object.GetDropdown()) {
        if (!object.GetText() && !HasTextBelow(object)) DrawDropdownCaption(object, *dropdown);
        if (dropdown->expanded && !openDropdown_) openDropdown_ = &object;
    }
    if (const ParticleEffect* particles = object.GetParticles()) DrawParticles(object, *particles);

    const bool clipped = object.GetScrollView() != nullptr;
    if (clipped && !PushClip(object)) return;  // nothing of the content can be seen
    for (int i = 0; i < object.ChildCount(); ++i) DrawObject(*object.Child(i), pressedButton);
    if (clipped) {
        PopClip();
        DrawScrollBar(object);
    }
}

void Renderer::DrawScrollBar(const Object& viewport) {
    // A thin bar at the right edge of a list that holds more than it shows.
    const std::optional<ScrollThumb> thumb = VerticalScrollThumb(viewport);
    if (!thumb) return;
    const Transform2D world = viewport.WorldTransform();
    const float alpha = viewport.WorldAlpha();
    const float right = viewport.size.x / 2 - 4.0f;
    const float half = viewport.size.y / 2;
    FillQuad(nullptr, world, {right - 8.0f, -half}, {right, half}, {0, 0}, {1, 1},
             Color{1.0f, 1.0f, 1.0f, 0.12f * alpha});
    FillQuad(nullptr, world, {right - 8.0f, thumb->top}, {right, thumb->bottom}, {0, 0}, {1, 1},
             Color{1.0f, 0.89f, 0.63f, 0.85f * alpha});
}

void Renderer::DrawHoverLight(const Object& object, const Image& image) {
    // The button's own picture once more, added on top: lighter in its own
    // shape, whatever its colours.
    const Color light{kHoverLight, kHoverLight, kHoverLight, object.WorldAlpha()};
    additive_ = true;
    DrawImage(object, image, light);
    additive_ = false;
}

Vec2 Renderer::DrawnSize(const Object& object) {
    const Transform2D world = object.WorldTransform();
    return {std::hypot(world.a, world.b) * object.size.x, std::hypot(world.c, world.d) * object.size.y};
}

void Renderer::DrawImage(const Object& object, const Image& image, Color tint) {
    const Transform2D world = object.WorldTransform();
    const bool square = image.fillMethod == FillMethod::None && world.b == 0.0f && world.c == 0.0f;
    SDL_Texture* texture = image.picture ? PictureTexture(*image.picture, DrawnSize(object), square) : nullptr;
    if (image.picture && !texture) return;
    const Vec2 half = object.size * 0.5f;
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    switch (image.fillMethod) {
        case FillMethod::None:
            FillQuad(texture, world, {-half.x, -half.y}, half, {0, 0}, {1, 1}, tint);
            break;
        case FillMethod::Horizontal:
            // Fills from the left edge.
            if (amount > 0) {
                FillQuad(texture, world, {-half.x, -half.y}, {-half.x + object.size.x * amount, half.y},
                         {0, 0}, {amount, 1}, tint);
            }
            break;
        case FillMethod::Vertical:
            // Fills from the bottom edge.
            if (amount > 0) {
                FillQuad(texture, world, {-half.x, half.y - object.size.y * amount}, half, {0, 1 - amount},
                         {1, 1}, tint);
            }
            break;
        case FillMethod::Radial:
            if (amount > 0) FillRadial(texture, world, object.size, amount, tint);
            break;
    }
}

void Renderer::DrawText(const Transform2D& world, Vec2 rect, const TextStyle& style, float alpha) {
    const TextBlock& block = Block(style);
    if (!block.texture || alpha <= 0.0f) return;
    const float w = static_cast<float>(block.width);
    const float h = static_cast<float>(block.height);
    float left = -w / 2;
    if (style.align == TextAlign::Left) left = -rect.x / 2;
    if (style.align == TextAlign::Right) left = rect.x / 2 - w;
    const float top = -h / 2;  // centred vertically in its rectangle
    FillQuad(block.texture, world, {left, top}, {left + w, top + h}, {0, 0}, {1, 1}, Color{1, 1, 1, alpha});
}

void Renderer::DrawParticles(const Object& object, const ParticleEffect& effect) {
    const Transform2D world = object.WorldTransform();
    const Vec2 scale = world.Scale();
    const float grow = std::max(std::fabs(scale.x), std::fabs(scale.y));
    const float alpha = object.WorldAlpha();
    for (const ParticleEffect::Particle& p : effect.Particles()) {
        const float fade = p.life > 0 ? std::clamp(1.0f - p.age / p.life, 0.0f, 1.0f) : 0.0f;
        const Color color = WithAlpha(effect.color, alpha * fade);
        if (color.a <= 0.0f) continue;
        DrawGlow(world.Apply(p.position), 2 * p.radius * grow, color);
    }
}

void Renderer::DrawSliderTrack(const Object& object, const Slider& slider) {
    // A slider the scene gave no pictures of its own: a track, its filled
    // part and a round handle.
    const Transform2D world = object.WorldTransform();
    const float alpha = object.WorldAlpha();
    const Vec2 half = object.size * 0.5f;
    const float trackHalf = std::max(2.0f, object.size.y / 6);
    const float t = slider.Normalized();
    const float handleX = -half.x + object.size.x * t;
    FillQuad(nullptr, world, {-half.x, -trackHalf}, {half.x, trackHalf}, {0, 0}, {1, 1},
             Color{0.15f, 0.15f, 0.2f, 0.9f * alpha});
    FillQuad(nullptr, world, {-half.x, -trackHalf}, {handleX, trackHalf}, {0, 0}, {1, 1},
             Color{0.95f, 0.78f, 0.35f, alpha});
    DrawGlow(world.Apply({handleX, 0}), object.size.y * 0.8f * std::fabs(world.Scale().y),
             Color{1, 1, 1, alpha});
}

void Renderer::DrawDropdownCaption(const Object& object, const Dropdown& dropdown) {
    if (dropdown.options.empty()) return;
    const int value = std::clamp(dropdown.Value(), 0, static_cast<int>(dropdown.options.size()) - 1);
    TextStyle style;
    style.text = dropdown.options[static_cast<std::size_t>(value)] + "  \u25BE";
    style.fontSize = std::clamp(object.size.y * 0.5f, 10.0f, 48.0f);
    style.align = TextAlign::Left;
    const float pad = style.fontSize * 0.5f;
    const Transform2D inset = object.WorldTransform() * Transform2D::Make({pad / 2, 0}, 0, {1, 1});
    DrawText(inset, {object.size.x - pad, object.size.y}, style, object.WorldAlpha());
}

void Renderer::DrawDropdownList(const Object& object) {
    const Dropdown& dropdown = *object.GetDropdown();
    const float alpha = object.WorldAlpha();
    const Vec2 half = object.size * 0.5f;
    for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i) {
        const Transform2D row = DropdownRowTransform(object, i);
        const bool chosen = i == dropdown.Value();
        const Color back = chosen ? Color{0.26f, 0.3f, 0.48f, 0.97f} : Color{0.1f, 0.1f, 0.15f, 0.95f};
        FillQuad(nullptr, row, {-half.x, -half.y}, half, {0, 0}, {1, 1}, WithAlpha(back, alpha));
        FillQuad(nullptr, row, {-half.x, half.y - 1.5f}, half, {0, 0}, {1, 1}, Color{1, 1, 1, 0.12f * alpha});
        TextStyle style;
        style.text = dropdown.options[static_cast<std::size_t>(i)];
        style.fontSize = std::clamp(object.size.y * 0.5f, 10.0f, 48.0f);
        style.align = TextAlign::Left;
        const float pad = style.fontSize * 0.5f;
        const Transform2D inset = row * Transform2D::Make({pad / 2, 0}, 0, {1, 1});
        DrawText(inset, {object.size.x - pad, object.size.y}, style, alpha);
    }
}

void Renderer::FillQuad(SDL_Texture* texture, const Transform2D& world, Vec2 min, Vec2 max, Vec2 uvMin,
                        Vec2 uvMax, Color color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    if (within_ && texture) {
        // A lifted layer of the sky (upright and whole), only within those
        // parts of the canvas, and only where any of it shows.
        const Vec2 p0 = world.Apply(min);
        const Vec2 p1 = world.Apply(max);
        const SDL_FRect placed{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
        const SDL_Rect canvas = Canvas();
        const auto left = static_cast<int>(std::floor(p0.x));
        const auto top = static_cast<int>(std::floor(p0.y));
        const SDL_Rect bounds{left, top, static_cast<int>(std::ceil(p1.x)) - left,
                              static_cast<int>(std::ceil(p1.y)) - top};
        SDL_Rect shown{};
        if (!(placed.w > 0.0f && placed.h > 0.0f) || !SDL_IntersectRect(&bounds, &canvas, &shown)) return;
        std::vector<SDL_Rect> shows{shown};
        int tw = 0;
        int th = 0;
        const std::vector<SDL_Rect>* parts = pictures_.VisibleParts(texture);
        if (parts && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw > 0 && th > 0) {
            double area = 0.0;
            shows = PartsOnCanvas(*parts, {tw, th}, placed, shown, area);
        }
        cuts_.clear();
        for (const SDL_Rect& part : shows) {
            for (const SDL_Rect& in : *within_) {
                SDL_Rect both{};
                if (SDL_IntersectRect(&part, &in, &both)) cuts_.push_back(both);
            }
        }
        if (!cuts_.empty()) SubmitWithin(texture, p0, p1, c, cuts_);
        return;
    }
    if (texture && uvMin.x == 0.0f && uvMin.y == 0.0f && uvMax.x == 1.0f && uvMax.y == 1.0f && world.b == 0.0f &&
        world.c == 0.0f && world.a > 0.0f && world.d > 0.0f && canvasIsOutput_) {
        if (const std::vector<SDL_Rect>* parts = pictures_.VisibleParts(texture)) {
            // Copied pixel for pixel onto whole pixels, a picture drawn only
            // where any of it shows gives the very same pixels.
            int tw = 0;
            int th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            const Vec2 p0 = world.Apply(min);
            const Vec2 p1 = world.Apply(max);
            const auto whole = [](float v) { return std::fabs(v - std::round(v)) < 0.001f; };
            if (tw > 0 && th > 0 && std::fabs(p1.x - p0.x - static_cast<float>(tw)) < 0.001f &&
                std::fabs(p1.y - p0.y - static_cast<float>(th)) < 0.001f && whole(p0.x) && whole(p0.y)) {
                // Its parts in canvas pixels, onto which its texels fall
                // one for one.
                cuts_.clear();
                for (const SDL_Rect& part : *parts) {
                    SDL_Rect cut{static_cast<int>(std::lround(p0.x)) + part.x,
                                 static_cast<int>(std::lround(p0.y)) + part.y, part.w, part.h};
                    if (!clips_.empty() && !SDL_IntersectRect(&cut, &clips_.back(), &cut)) continue;
                    cuts_.push_back(cut);
                }
                SubmitWithin(texture, p0, p1, c, cuts_);
                return;
            }
            if (software_ && clips_.empty() && !additive_ &&
                DrawStretchedWhereItShows(texture, world.Apply(min), world.Apply(max), c, *parts)) {
                return;
            }
            if (!software_ && CutStretchedWhereItShows(texture, world.Apply(min), world.Apply(max), c, *parts)) {
                return;
            }
        }
    }
    // One quad when it is safe in one piece: a plain colour needs no texel
    // sums, and an upright quad (level, or turned right round) is copied as
    // a rectangle; anything else within the triangle limit.
    const bool upright = world.b == 0.0f && world.c == 0.0f && (world.a > 0.0f) == (world.d > 0.0f);
    if (texture && !upright) {
        const float det = world.a * world.d - world.b * world.c;
        const float area = std::fabs(det * (max.x - min.x) * (max.y - min.y));
        const float maxArea = MaxTriangleArea(texture, uvMin, uvMax);
        if (!(area <= maxArea)) {
            FillQuadInPieces(texture, world, min, max, uvMin, uvMax, c, maxArea);
            return;
        }
    }
    const std::array<SDL_Vertex, 4> vertices{
        MakeVertex(world.Apply({min.x, min.y}), c, {uvMin.x, uvMin.y}),
        MakeVertex(world.Apply({max.x, min.y}), c, {uvMax.x, uvMin.y}),
        MakeVertex(world.Apply({max.x, max.y}), c, {uvMax.x, uvMax.y}),
        MakeVertex(world.Apply({min.x, max.y}), c, {uvMin.x, uvMax.y}),
    };
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    Submit(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
           static_cast<int>(indices.size()));
}

bool Renderer::DrawStretchedWhereItShows(SDL_Texture* texture, Vec2 p0, Vec2 p1, SDL_Color color,
                                         const std::vector<SDL_Rect>& parts) {
    // Only a picture that moves or fades: one drawn just so in the last
    // frame too, or not at all then, is likely to stay, and drawn as it is
    // it is the same draw as in the frame before, to be kept as it was.
    const StretchedDraw draw{texture, p0.x, p0.y, p1.x, p1.y, color.r, color.g, color.b, color.a};
    stretchedNow_.push_back(draw);
    const bool moved =
        std::find(stretchedBefore_.begin(), stretchedBefore_.end(), draw) == stretchedBefore_.end() &&
        std::any_of(stretchedBefore_.begin(), stretchedBefore_.end(),
                    [texture](const StretchedDraw& before) { return before.texture == texture; });
    if (!moved) return false;
    int tw = 0;
    int th = 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
    // Where SDL's software renderer puts it: the corner and the size cut
    // to whole pixels.
    const SDL_Rect placed{static_cast<int>(p0.x), static_cast<int>(p0.y), static_cast<int>(p1.x - p0.x),
                          static_cast<int>(p1.y - p0.y)};
    const SDL_Rect canvas = Canvas();
    SDL_Rect shown{};
    if (placed.w <= 0 || placed.h <= 0 || !SDL_IntersectRect(&placed, &canvas, &shown)) return false;
    double area = 0.0;
    const std::vector<SDL_Rect> onCanvas =
        PartsOnCanvas(parts, {tw, th},
                      {static_cast<float>(placed.x), static_cast<float>(placed.y), static_cast<float>(placed.w),
                       static_cast<float>(placed.h)},
                      shown, area);
    // Not worth a picture of its own when nearly all of it shows. The
    // frame's own stretches are all held until it is sent: past
    // kMostStretched canvases of them, the rest are drawn as they are, so
    // that a burst of large pictures costs no more memory than that.
    if (area > kStretchedWorth * shown.w * shown.h) return false;
    if (stats_.stretchedPixels + static_cast<std::int64_t>(shown.w) * shown.h >
        static_cast<std::int64_t>(kMostStretched * canvas.w * canvas.h)) {
        return false;
    }
    // The software renderer stretches a picture into a scratch picture of
    // its own before it blends it, and a stretch cut short by a clip would
    // sample other texels: the very stretch, of the part on the canvas,
    // goes into a picture of this frame's, blended only where it shows.
    SDL_Texture* scratch = SDL_CreateTexture(target_, format, SDL_TEXTUREACCESS_TARGET, shown.w, shown.h);
    if (!scratch) return false;
    if (SDL_SetRenderTarget(target_, scratch) != 0) {
        SDL_DestroyTexture(scratch);
        return false;
    }
    const SDL_Rect local{placed.x - shown.x, placed.y - shown.y, placed.w, placed.h};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(target_, texture, nullptr, &local);
    SDL_SetRenderTarget(target_, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
    scratch_.push_back(scratch);
    stats_.stretchedPixels += static_cast<std::int64_t>(shown.w) * shown.h;
    const auto x0 = static_cast<float>(shown.x);
    const auto y0 = static_cast<float>(shown.y);
    const auto x1 = static_cast<float>(shown.x + shown.w);
    const auto y1 = static_cast<float>(shown.y + shown.h);
    const std::array<SDL_Vertex, 4> vertices{MakeVertex({x0, y0}, color, {0, 0}), MakeVertex({x1, y0}, color, {1, 0}),
                                             MakeVertex({x1, y1}, color, {1, 1}), MakeVertex({x0, y1}, color, {0, 1})};
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    for (const SDL_Rect& part : onCanvas) {
        clips_.push_back(part);
        Submit(scratch, vertices.data(), 4, indices.data(), 6);
        list_.MarkLastDrawnAnew();
        clips_.pop_back();
    }
    return true;
}

bool Renderer::CutStretchedWhereItShows(SDL_Texture* texture, Vec2 p0, Vec2 p1, SDL_Color color,
                                        const std::vector<SDL_Rect>& parts) {
    int tw = 0;
    int th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
    const SDL_FRect placed{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
    if (!(placed.w > 0.0f && placed.h > 0.0f)) return false;
    const auto left = static_cast<int>(std::floor(p0.x));
    const auto top = static_cast<int>(std::floor(p0.y));
    const SDL_Rect bounds{left, top, static_cast<int>(std::ceil(p1.x)) - left, static_cast<int>(std::ceil(p1.y)) - top};
    const SDL_Rect canvas = Canvas();
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&bounds, &canvas, &shown)) return false;
    if (!clips_.empty() && !SDL_IntersectRect(&shown, &clips_.back(), &shown)) return false;
    const double all = static_cast<double>(shown.w) * shown.h;
    if (all < kLeastCut) return false;
    double area = 0.0;
    const std::vector<SDL_Rect> onCanvas = PartsOnCanvas(parts, {tw, th}, placed, shown, area);
    if (area > (1.0 - kLeastCutSaving) * all) return false;
    // The GL rasterizer mixes each pixel from the texels around where it
    // falls in the picture, however the picture is cut, and a pixel left
    // out is one only wholly clear texels reach.
    SubmitWithin(texture, p0, p1, color, onCanvas);
    return true;
}

void Renderer::SubmitWithin(SDL_Texture* texture, Vec2 p0, Vec2 p1, SDL_Color color,
                            const std::vector<SDL_Rect>& parts) {
    const std::array<SDL_Vertex, 4> whole{MakeVertex(p0, color, {0, 0}), MakeVertex({p1.x, p0.y}, color, {1, 0}),
                                          MakeVertex(p1, color, {1, 1}), MakeVertex({p0.x, p1.y}, color, {0, 1})};
    const std::array<int, 6> quad{0, 1, 2, 0, 2, 3};
    if (software_) {
        // SDL's software renderer copies a square as a blit and fills
        // anything else triangle by triangle, far slower: the picture
        // whole under a clip for each part.
        for (const SDL_Rect& part : parts) {
            clips_.push_back(part);
            Submit(texture, whole.data(), 4, quad.data(), 6);
            clips_.pop_back();
        }
        return;
    }
    // Through GL, one draw of a rectangle for each part, with the texture
    // coordinates the whole picture has at its corners: the driver holds
    // memory for each draw of a frame, and sorts one where it would sort
    // as many as there are parts. A pixel is sampled where the whole
    // picture samples it, to within a rounding of the driver's (a picture
    // copied pixel for pixel gives the very same pixels; a stretched one,
    // a level or two apart in a few of them).
    std::vector<SDL_Vertex>& vertices = partVertices_;
    std::vector<int>& indices = partIndices_;
    vertices.clear();
    indices.clear();
    const double w = static_cast<double>(p1.x) - p0.x;
    const double h = static_cast<double>(p1.y) - p0.y;
    const auto corner = [&](float x, float y) {
        return MakeVertex({x, y}, color,
                          {static_cast<float>((static_cast<double>(x) - p0.x) / w),
                           static_cast<float>((static_cast<double>(y) - p0.y) / h)});
    };
    for (const SDL_Rect& part : parts) {
        const float x0 = std::max(p0.x, static_cast<float>(part.x));
        const float y0 = std::max(p0.y, static_cast<float>(part.y));
        const float x1 = std::min(p1.x, static_cast<float>(part.x + part.w));
        const float y1 = std::min(p1.y, static_cast<float>(part.y + part.h));
        if (!(x1 > x0 && y1 > y0)) continue;
        const int first = static_cast<int>(vertices.size());
        vertices.push_back(corner(x0, y0));
        vertices.push_back(corner(x1, y0));
        vertices.push_back(corner(x1, y1));
        vertices.push_back(corner(x0, y1));
        for (const int k : quad) indices.push_back(first + k);
    }
    if (vertices.empty()) return;
    Submit(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
           static_cast<int>(indices.size()), whole.data());
}

void Renderer::FillQuadInPieces(SDL_Texture* texture, const Transform2D& world, Vec2 min, Vec2 max,
                                Vec2 uvMin, Vec2 uvMax, SDL_Color color, float maxArea) {
    // A grid of pieces that are nearly square on the canvas, each one's
    // area within the limit. Neighbours share their corners exactly, so
    // no pixel is drawn twice or left out along the cuts.
    const float side = std::sqrt(maxArea);
    const float width = std::hypot(world.a, world.b) * std::fabs(max.x - min.x);
    const float height = std::hypot(world.c, world.d) * std::fabs(max.y - min.y);
    const float columnCount = std::max(1.0f, std::ceil(width / side));
    const float rowCount = std::max(1.0f, std::ceil(height / side));
    if (!std::isfinite(columnCount) || !std::isfinite(rowCount)) return;
    if (columnCount > kMaxPieces || rowCount > kMaxPieces) {
        Report(kTooLargeToShow);
        return;
    }
    const int columns = static_cast<int>(columnCount);
    const int rows = static_cast<int>(rowCount);
    auto corner = [&](int i, int j) {
        const float u = static_cast<float>(i) / columnCount;
        const float v = static_cast<float>(j) / rowCount;
        const Vec2 local{std::lerp(min.x, max.x, u), std::lerp(min.y, max.y, v)};
        return MakeVertex(world.Apply(local), color,
                          {std::lerp(uvMin.x, uvMax.x, u), std::lerp(uvMin.y, uvMax.y, v)});
    };
    TriangleList triangles(DrawableArea());
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const SDL_Vertex topLeft = corner(i, j);
            const SDL_Vertex topRight = corner(i + 1, j);
            const SDL_Vertex bottomRight = corner(i + 1, j + 1);
            const SDL_Vertex bottomLeft = corner(i, j + 1);
            triangles.Add(topLeft, topRight, bottomRight);
            triangles.Add(topLeft, bottomRight, bottomLeft);
        }
    }
    Submit(texture, triangles.Vertices().data(), static_cast<int>(triangles.Vertices().size()), nullptr, 0);
}

void Renderer::FillRadial(SDL_Texture* texture, const Transform2D& world, Vec2 size, float amount,
                          Color color) {
    // A fan around the centre, from straight up clockwise (as seen on
    // screen), through the rectangle's corners that it passes.
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    const Vec2 half = size * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    const float end = amount * kTurn;
    const float corner = std::atan2(half.x, half.y);
    std::vector<float> angles{0.0f};
    for (const float a : {corner, kTurn / 2 - corner, kTurn / 2 + corner, kTurn - corner}) {
        if (a < end) angles.push_back(a);
    }
    angles.push_back(end);

    std::vector<Vec2> rim;  // around the centre, in the rectangle's own pixels
    for (const float a : angles) {
        const Vec2 dir{std::sin(a), -std::cos(a)};
        const float reach = std::min(std::fabs(dir.x) > 1e-6f ? half.x / std::fabs(dir.x) : 1e9f,
                                     std::fabs(dir.y) > 1e-6f ? half.y / std::fabs(dir.y) : 1e9f);
        rim.push_back(dir * reach);
    }

    // Each slice of the fan is cut into pieces x pieces triangles when a
    // slice is too large for one textured triangle; every slice alike, so
    // the cuts meet along the edges that slices share.
    float largest = 0.0f;
    const Vec2 centre = world.Apply({0, 0});
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        const Vec2 p = world.Apply(rim[i]);
        const Vec2 q = world.Apply(rim[i + 1]);
        largest = std::max(largest, DoubleArea({centre.x, centre.y}, {p.x, p.y}, {q.x, q.y}));
    }
    float pieceCount = 1.0f;
    if (texture) {
        const float maxArea = MaxTriangleArea(texture, {0, 0}, {1, 1});
        if (!(largest <= maxArea)) pieceCount = std::ceil(std::sqrt(largest / maxArea));
    }
    if (!std::isfinite(pieceCount)) return;
    if (pieceCount > kMaxPieces) {
        Report(kTooLargeToShow);
        return;
    }
    const int pieces = static_cast<int>(pieceCount);

    const SDL_Color c = ToSdl(color);
    // Points on the edge may land a rounding error outside the rectangle:
    // SDL refuses the whole fan for a texture coordinate outside 0..1.
    auto vertexAt = [&](Vec2 local) {
        return MakeVertex(world.Apply(local), c,
                          {std::clamp(local.x / size.x + 0.5f, 0.0f, 1.0f),
                           std::clamp(local.y / size.y + 0.5f, 0.0f, 1.0f)});
    };
    TriangleList triangles(DrawableArea());
    for (std::size_t k = 0; k + 1 < rim.size(); ++k) {
        const Vec2 p = rim[k];
        const Vec2 q = rim[k + 1];
        // The point i/pieces of the way out along p and j/pieces along q.
        auto at = [&](int i, int j) {
            const float alongP = static_cast<float>(i) / pieceCount;
            const float alongQ = static_cast<float>(j) / pieceCount;
            return vertexAt(p * alongP + q * alongQ);
        };
        for (int i = 0; i < pieces; ++i) {
            for (int j = 0; i + j < pieces; ++j) {
                triangles.Add(at(i, j), at(i + 1, j), at(i, j + 1));
                if (i + j + 2 <= pieces) triangles.Add(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
            }
        }
    }
    Submit(texture, triangles.Vertices().data(), static_cast<int>(triangles.Vertices().size()), nullptr, 0);
}

float Renderer::MaxTriangleArea(SDL_Texture* texture, Vec2 uvMin, Vec2 uvMax) const {
    if (!texture) return std::numeric_limits<float>::infinity();
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const float texel =
        std::max({1.0f, std::max(std::fabs(uvMin.x), std::fabs(uvMax.x)) * static_cast<float>(width),
                  std::max(std::fabs(uvMin.y), std::fabs(uvMax.y)) * static_cast<float>(height)});
    // The limit is in the target's own pixels, which a scaled renderer
    // (a window larger than the canvas) makes bigger than canvas pixels.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(target_, &scaleX, &scaleY);
    const float pixelsPerCanvasPixel = std::max(1.0f, std::fabs(scaleX * scaleY));
    return kMaxTriangleLoad / (texel * pixelsPerCanvasPixel);
}

SDL_FRect Renderer::DrawableArea() const {
    const SDL_Rect area = clips_.empty() ? Canvas() : clips_.back();
    return {static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
            static_cast<float>(area.h)};
}

void Renderer::DrawGlow(Vec2 center, float coreDiameter, Color color) {
    SDL_Texture* glow = GlowTexture();
    if (!glow || coreDiameter <= 0) return;
    // The glow picture's solid core is half its width; the halo around it
    // fades out to the edge.
    const float half = coreDiameter;
    FillQuad(glow, Transform2D::Make(center, 0, {1, 1}), {-half, -half}, {half, half}, {0, 0}, {1, 1}, color);
}

bool Renderer::PushClip(const Object& viewport) {
    const Transform2D world = viewport.WorldTransform();
    const Vec2 half = viewport.size * 0.5f;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec2 corner :
         {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
        const Vec2 p = world.Apply(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    SDL_Rect rect{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    rect.w = static_cast<int>(std::ceil(x1)) - rect.x;
    rect.h = static_cast<int>(std::ceil(y1)) - rect.y;
    if (!clips_.empty()) {
        SDL_Rect inside;
        if (!SDL_IntersectRect(&rect, &clips_.back(), &inside)) return false;
        rect = inside;
    }
    if (rect.w <= 0 || rect.h <= 0) return false;
    clips_.push_back(rect);
    return true;
}

void Renderer::PopClip() { clips_.pop_back(); }

SDL_Texture* Renderer::PictureTexture(const Picture& picture, Vec2 drawnSize, bool square) {
    return pictures_.Texture(picture, drawnSize, square);
}

SDL_Texture* Renderer::GlowTexture() {
    if (glow_) return glow_;
    constexpr int kSide = 64;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < kSide; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / (kSide / 2.0f) - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / (kSide / 2.0f) - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);  // 0 centre, 1 edge
            float a = 0.0f;
            if (d < 0.42f) {
                a = 1.0f;
            } else if (d < 0.5f) {
                a = 1.0f - (d - 0.42f) / 0.08f * 0.6f;
            } else if (d < 1.0f) {
                const float halo = (1.0f - d) / 0.5f;
                a = 0.4f * halo * halo;
            }
            row[x] = (static_cast<std::uint32_t>(Channel(a)) << 24) | 0x00FFFFFFu;
        }
    }
    glow_ = SDL_CreateTextureFromSurface(target_, surface);
    SDL_FreeSurface(surface);
    if (glow_) {
        SDL_SetTextureBlendMode(glow_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(glow_, SDL_ScaleModeLinear);
    }
    return glow_;
}

TTF_Font* Renderer::Font(int pixelSize, bool bold) {
    const std::pair<int, bool> key{pixelSize, bold};
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    TTF_Font* font = nullptr;
    if (ttfReady_) {
        const std::string file = FontFile(bold);
        if (file.empty()) {
            Report(std::string("no ") + (bold ? "DejaVuSans-Bold" : "DejaVuSans") +
                   " font found (install fonts-dejavu-core): texts cannot be drawn");
        } else if (!(font = TTF_OpenFont(file.c_str(), pixelSize))) {
            Report("font " + file + " cannot be opened: " + TTF_GetError());
        }
    }
    fonts_[key] = font;
    return font;
}

const Renderer::TextBlock& Renderer::Block(const TextStyle& style) {
    const int pixelSize = PixelSize(style.fontSize);
    const int wrap = style.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.wrapWidth))) : 0;
    const std::string key = CacheKey(style.text, pixelSize, style.color, wrap, style.bold, style.align);
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        TextBlock block = RenderBlock(style);
        textPixels_ += static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height);
        found = texts_.emplace(key, block).first;
    }
    found->second.lastUse = frame_;
    return found->second;
}

Renderer::TextBlock Renderer::RenderBlock(const TextStyle& style) {
    TextBlock block;
    const std::vector<TextRun> runs = ParseRichText(style.text, style.color);
    if (runs.empty()) return block;
    TTF_Font* font = Font(PixelSize(style.fontSize), style.bold);
    if (!font) return block;

    const int wrap = style.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.wrapWidth))) : 0;
    LineBreaker breaker(font, wrap);
    for (const TextRun& run : runs) breaker.Add(run);
    const std::vector<Line> lines = breaker.Finish();

    const int lineHeight = std::max(1, TTF_FontLineSkip(font));
    int width = 1;
    for (const Line& line : lines) width = std::max(width, line.width);
    width = std::min(width, kMaxTextSide);
    const int height = std::min(kMaxTextSide, lineHeight * static_cast<int>(lines.size()));
    block.width = width;
    block.height = height;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return block;
    SDL_FillRect(surface, nullptr, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        int x = 0;
        if (style.align == TextAlign::Center) x = (width - line.width) / 2;
        if (style.align == TextAlign::Right) x = width - line.width;
        const int y = static_cast<int>(i) * lineHeight;
        for (const Piece& piece : line.pieces) {
            if (piece.text.empty()) continue;
            const SDL_Color fg{Channel(piece.color.r), Channel(piece.color.g), Channel(piece.color.b), 255};
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, piece.text.c_str(), fg);
            if (rendered) {
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
                if (argb) {
                    Compose(surface, argb, x, y, piece.color.a);
                    SDL_FreeSurface(argb);
                }
                SDL_FreeSurface(rendered);
            }
            x += piece.width;
        }
    }
    block.texture = SDL_CreateTextureFromSurface(target_, surface);
    SDL_FreeSurface(surface);
    if (block.texture) {
        SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(block.texture, SDL_ScaleModeLinear);
    }
    return block;
}

void Renderer::TrimTextCache() {
    if (texts_.size() <= kMaxCachedTexts && textPixels_ <= kMaxCachedTextPixels) return;
    // Drops the texts unused for longest, down to three quarters of the
    // bounds, never one drawn in this frame.
    std::vector<std::pair<std::uint64_t, std::string>> byAge;
    byAge.reserve(texts_.size());
    for (const auto& [key, block] : texts_) byAge.emplace_back(block.lastUse, key);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [lastUse, key] : byAge) {
        if (texts_.size() <= kMaxCachedTexts * 3 / 4 && textPixels_ <= kMaxCachedTextPixels * 3 / 4) break;
        if (lastUse == frame_) break;
        auto found = texts_.find(key);
        if (found->second.texture) SDL_DestroyTexture(found->second.texture);
        textPixels_ -=
            static_cast<std::size_t>(found->second.width) * static_cast<std::size_t>(found->second.height);
        texts_.erase(found);
    }
}

void Renderer::Report(const std::string& problem) {
    if (std::find(reported_.begin(), reported_.end(), problem) != reported_.end()) return;
    reported_.push_back(problem);
    if (report) report(problem);
}

}  // namespace wd
