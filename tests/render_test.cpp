// Drawing only what is seen: draws hidden under an opaque full-screen
// picture are left out, opaque pictures are copied unblended, the sky's slow
// layers are kept in one picture, and every screen of the game stays within
// its budget of pixels painted a frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "app/canvas_view.h"
#include "app/draw_list.h"
#include "app/picture_cache.h"
#include "app/renderer.h"
#include "app/scene_host.h"
#include "app/screen_tour.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "test_support.h"

namespace wd {
namespace {

constexpr std::int64_t kScreen = 1920 * 1080;

// An offscreen canvas with SDL's software renderer: 1920x1080, or the
// output of a window of another size.
class Canvas {
public:
    explicit Canvas(int width = 1920, int height = 1080) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) software_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~Canvas() {
        if (software_) SDL_DestroyRenderer(software_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* Target() const { return software_; }
    int Width() const { return surface_ ? surface_->w : 0; }
    int Height() const { return surface_ ? surface_->h : 0; }
    SDL_Color At(int x, int y) const {
        const std::uint8_t* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Fills the canvas with one colour, as if left from an earlier frame.
    void Paint(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, r, g, b));
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* software_ = nullptr;
};

// The pixels of two canvases of one size that differ, in colour.
int Differing(const Canvas& a, const Canvas& b) {
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const SDL_Color p = a.At(x, y);
            const SDL_Color q = b.At(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) ++differing;
        }
    }
    return differing;
}

// The pixels of `kept` that differ from the frame a new renderer draws of
// `engine`'s scene now.
int DifferingFromAfresh(const Canvas& kept, Engine& engine) {
    Canvas fresh;
    EXPECT_NE(fresh.Target(), nullptr);
    if (!fresh.Target()) return -1;
    Renderer afresh(fresh.Target());
    afresh.report = [](const std::string&) {};
    afresh.DrawWithAdvert(engine);
    SDL_RenderPresent(fresh.Target());
    return Differing(kept, fresh);
}

void ExpectColor(SDL_Color got, int r, int g, int b, const std::string& where) {
    EXPECT_NEAR(got.r, r, 2) << where;
    EXPECT_NEAR(got.g, g, 2) << where;
    EXPECT_NEAR(got.b, b, 2) << where;
}

std::array<SDL_Vertex, 4> Quad(float x0, float y0, float x1, float y1, SDL_Color color) {
    return {SDL_Vertex{{x0, y0}, color, {0, 0}}, SDL_Vertex{{x1, y0}, color, {1, 0}},
            SDL_Vertex{{x1, y1}, color, {1, 1}}, SDL_Vertex{{x0, y1}, color, {0, 1}}};
}
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

// Draws the picture in `file` whole by SDL itself, as the renderer would
// without cutting it: its centre `position` from the canvas's, `size` on
// the canvas, faded to `alpha`.
void DrawPictureWhole(SDL_Renderer* target, const std::string& file, Vec2 position, Vec2 size, Uint8 alpha) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(target, loaded);
    SDL_FreeSurface(loaded);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const float x0 = 960 + position.x - size.x / 2;
    const float y0 = 540 + position.y - size.y / 2;
    const auto q = Quad(x0, y0, x0 + size.x, y0 + size.y, {255, 255, 255, alpha});
    SDL_RenderGeometry(target, texture, q.data(), 4, kQuadIndices.data(), 6);
    SDL_DestroyTexture(texture);  // sends the draw first
}

// Places the canvas in `target`'s output of `width` x `height` as the
// game's window does before every frame.
void PlaceCanvasIn(SDL_Renderer* target, int width, int height) {
    const CanvasView view = FitCanvas(width, height);
    const SDL_Rect placed{view.viewportX, view.viewportY, 1920, 1080};
    SDL_RenderSetViewport(target, nullptr);
    SDL_RenderSetScale(target, view.scale, view.scale);
    SDL_RenderSetViewport(target, &placed);
}

// The pixels (0xRRGGBB) of `a` and `b` with a colour more than `levels` apart.
int DifferingByMoreThan(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int levels) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int p = static_cast<int>((a[i] >> shift) & 0xFFu);
            const int q = static_cast<int>((b[i] >> shift) & 0xFFu);
            if (std::abs(p - q) > levels) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

// --- the draw list -----------------------------------------------------------

// A panel with a see-through rim hides what lies wholly under its opaque
// middle, and nothing that reaches the rim, lies over it or sees it faded.
TEST(DrawListTest, DrawsWhollyUnderAPanelsOpaqueMiddleAreLeftOut) {
    Canvas canvas;
    ASSERT_NE(canvas.Target(), nullptr);
    SDL_Surface* panel = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(panel, nullptr, SDL_MapRGBA(panel->format, 0, 0, 0, 90));
    const SDL_Rect middle{20, 20, 360, 260};
    SDL_FillRect(panel, &middle, SDL_MapRGBA(panel->format, 40, 30, 90, 255));
    const std::optional<SDL_Rect> inside = OpaqueInside(panel);
    ASSERT_TRUE(inside.has_value());
    EXPECT_TRUE(SDL_RectEquals(&*inside, &middle));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(canvas.Target(), panel);
    SDL_FreeSurface(panel);

    struct Case {
        const char* what;
        std::array<float, 4> under;  // x0, y0, x1, y1
        Uint8 panelAlpha;
        bool after;  // drawn over the panel instead of under it
        std::size_t dropped;
        bool inParts = false;  // one draw of its top and bottom halves, as a cut picture is sent to GL
    };
    // The panel lies over (100,100)-(500,400); its middle is (120,120)-(480,380).
    const std::vector<Case> cases{
        {"well inside the middle", {200, 200, 300, 300}, 255, false, 1},
        {"up to the middle's edge", {122, 122, 478, 378}, 255, false, 0},
        {"reaching into the rim", {105, 200, 300, 300}, 255, false, 0},
        {"over the panel", {200, 200, 300, 300}, 255, true, 0},
        {"under a faded panel", {200, 200, 300, 300}, 254, false, 0},
        {"well inside the middle of a panel in parts", {200, 200, 300, 300}, 255, false, 1, true},
        {"reaching into the rim of a panel in parts", {105, 200, 300, 300}, 255, false, 0, true},
        {"under a faded panel in parts", {200, 200, 300, 300}, 254, false, 0, true},
    };
    for (const Case& c : cases) {
        DrawList list;
        const auto under = Quad(c.under[0], c.under[1], c.under[2], c.under[3], {255, 0, 0, 255});
        const auto over = Quad(100, 100, 500, 400, {255, 255, 255, c.panelAlpha});
        if (!c.after) list.Add(nullptr, under.data(), 4, kQuadIndices.data(), 6, nullptr);
        if (c.inParts) {
            const auto top = Quad(100, 100, 500, 250, {255, 255, 255, c.panelAlpha});
            const auto bottom = Quad(100, 250, 500, 400, {255, 255, 255, c.panelAlpha});
            std::vector<SDL_Vertex> halves(top.begin(), top.end());
            halves.insert(halves.end(), bottom.begin(), bottom.end());
            const std::array<int, 12> indices{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
            list.Add(texture, halves.data(), 8, indices.data(), 12, nullptr, false, &*inside, over.data());
        } else {
            list.Add(texture, over.data(), 4, kQuadIndices.data(), 6, nullptr, false, &*inside);
        }
        if (c.after) list.Add(nullptr, under.data(), 4, kQuadIndices.data(), 6, nullptr);
        std::size_t panelIndex = c.after ? 0 : 1;
        EXPECT_EQ(list.DropHidden(&panelIndex), c.dropped) << c.what;
        EXPECT_EQ(list.Size(), 2 - c.dropped) << c.what;
        EXPECT_EQ(panelIndex, c.after ? 0u : 1u - c.dropped) << c.what << ": the panel is followed";
    }
    SDL_DestroyTexture(texture);
}

TEST(DrawListTest, OnlyAnOpaqueRectOverTheWholeCanvasHidesWhatIsUnderIt) {
    Canvas canvas;
    ASSERT_NE(canvas.Target(), nullptr) << SDL_GetError();
    const SDL_Rect clip{0, 0, 1000, 1080};
    struct Case {
        const char* name;
        std::array<float, 4> rect;
        std::uint8_t alpha;
        const SDL_Rect* clip;
        bool hides;
    };
    const std::vector<Case> cases{
        {"opaque over the canvas", {0, 0, 1920, 1080}, 255, nullptr, true},
        {"opaque, reaching past every edge", {-40, -30, 1990, 1100}, 255, nullptr, true},
        {"one pixel short", {0, 0, 1919, 1080}, 255, nullptr, false},
        {"nearly opaque", {0, 0, 1920, 1080}, 254, nullptr, false},
        {"clipped to part of the canvas", {0, 0, 1920, 1080}, 255, &clip, false},
    };
    for (const Case& c : cases) {
        DrawList list;
        const auto under = Quad(100, 100, 300, 300, {255, 0, 0, 255});
        list.Add(nullptr, under.data(), 4, kQuadIndices.data(), 6, nullptr);
        const auto cover = Quad(c.rect[0], c.rect[1], c.rect[2], c.rect[3], {0, 0, 255, c.alpha});
        list.Add(nullptr, cover.data(), 4, kQuadIndices.data(), 6, c.clip);
        canvas.Paint(0, 255, 0);  // what an earlier frame left
        FrameStats stats;
        list.Send(canvas.Target(), {0, 0, 1920, 1080}, false, stats);
        SDL_RenderPresent(canvas.Target());
        EXPECT_EQ(stats.hiddenDraws, c.hides ? 1 : 0) << c.name;
        EXPECT_EQ(stats.cleared, !c.hides) << c.name;
        EXPECT_EQ(stats.draws, c.hides ? 1 : 2) << c.name;
        // Nothing of the earlier frame is left anywhere: the corner shows
        // the cover or, where it does not reach, the clear.
        const bool reached = c.rect[2] >= 1920 && !c.clip;
        ExpectColor(canvas.At(1919, 1079), 0, 0, reached ? c.alpha : 0, c.name);
    }
    // Bars around a letterboxed canvas are cleared even under a cover.
    DrawList list;
    const auto cover = Quad(0, 0, 1920, 1080, {0, 0, 255, 255});
    list.Add(nullptr, cover.data(), 4, kQuadIndices.data(), 6, nullptr);
    FrameStats stats;
    list.Send(canvas.Target(), {0, 0, 1920, 1080}, true, stats);
    EXPECT_TRUE(stats.cleared);
}

TEST(DrawListTest, PixelsPaintedAreTheShapesAreasOnTheCanvasWithinTheirClip) {
    Canvas canvas;
    ASSERT_NE(canvas.Target(), nullptr) << SDL_GetError();
    const SDL_Rect clip{0, 0, 960, 1080};
    const SDL_Color white{255, 255, 255, 128};
    struct Case {
        const char* name;
        std::vector<SDL_Vertex> vertices;  // triangles, three at a time
        const SDL_Rect* clip;
        std::int64_t pixels;
    };
    const float r = 100.0f * std::sqrt(2.0f);  // a 200x200 square turned 45 degrees
    const std::vector<SDL_Vertex> diamond{{{500, 500 - r}, white, {}}, {{500 + r, 500}, white, {}},
                                          {{500, 500 + r}, white, {}}, {{500, 500 - r}, white, {}},
                                          {{500, 500 + r}, white, {}}, {{500 - r, 500}, white, {}}};
    const std::vector<Case> cases{
        {"inside", {{{10, 10}, white, {}}, {{110, 10}, white, {}}, {{10, 110}, white, {}}}, nullptr, 5000},
        {"half off the left edge", {{{-50, 0}, white, {}}, {{50, 0}, white, {}}, {{50, 100}, white, {}}}, nullptr,
         3750},
        {"off the canvas", {{{-500, -500}, white, {}}, {{-400, -500}, white, {}}, {{-400, -400}, white, {}}},
         nullptr, 0},
        {"turned", diamond, nullptr, 40000},
        {"a quarter of it inside the clip",
         {{{900, 0}, white, {}}, {{1020, 0}, white, {}}, {{1020, 100}, white, {}}},
         &clip,
         1500},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.Add(nullptr, c.vertices.data(), static_cast<int>(c.vertices.size()), nullptr, 0, c.clip);
        FrameStats stats;
        list.Send(canvas.Target(), {0, 0, 1920, 1080}, false, stats);
        EXPECT_EQ(stats.paintedPixels - kScreen, c.pixels) << c.name;  // the clear is one screen
        EXPECT_EQ(stats.blendedPixels, c.pixels) << c.name;
    }
}

// What changed between two frames is told as the rectangles the changed
// draws touch: far-apart changes stay apart, and a spark that comes or goes
// changes only where it is.
TEST(DrawListTest, ChangedPartsAreTheRectanglesOfTheDrawsThatDiffer) {
    const SDL_Rect canvas{0, 0, 1920, 1080};
    const auto quad = [](DrawList& list, float x, float y, float side, std::uint8_t alpha = 255) {
        const auto q = Quad(x, y, x + side, y + side, {255, 255, 255, alpha});
        list.Add(nullptr, q.data(), 4, kQuadIndices.data(), 6, nullptr);
    };
    struct Case {
        const char* what;
        std::vector<std::array<float, 3>> before;  // x, y, side of each draw
        std::vector<std::array<float, 3>> after;
        std::vector<SDL_Rect> parts;
    };
    const std::vector<Case> cases{
        {"nothing moved", {{0, 0, 1920}, {100, 100, 50}}, {{0, 0, 1920}, {100, 100, 50}}, {}},
        {"two far corners moved",
         {{0, 0, 1920}, {10, 10, 20}, {1000, 500, 100}, {1800, 1000, 20}},
         {{0, 0, 1920}, {12, 10, 20}, {1000, 500, 100}, {1800, 1002, 20}},
         {{9, 9, 24, 22}, {1799, 999, 22, 24}}},
        {"overlapping moves are one part",
         {{0, 0, 1920}, {100, 100, 50}, {120, 100, 50}},
         {{0, 0, 1920}, {104, 100, 50}, {124, 100, 50}},
         {{99, 99, 76, 52}}},
        {"a spark comes between the same draws",
         {{0, 0, 1920}, {100, 100, 50}, {1000, 500, 100}},
         {{0, 0, 1920}, {100, 100, 50}, {700, 300, 10}, {1000, 500, 100}},
         {{699, 299, 12, 12}}},
        {"a spark goes",
         {{0, 0, 1920}, {700, 300, 10}, {1000, 500, 100}},
         {{0, 0, 1920}, {1000, 500, 100}},
         {{699, 299, 12, 12}}},
    };
    for (const Case& c : cases) {
        DrawList before;
        DrawList after;
        for (const auto& d : c.before) quad(before, d[0], d[1], d[2]);
        for (const auto& d : c.after) quad(after, d[0], d[1], d[2]);
        const std::optional<std::vector<SDL_Rect>> parts = after.Changed(0, before, canvas);
        ASSERT_TRUE(parts.has_value()) << c.what;
        ASSERT_EQ(parts->size(), c.parts.size()) << c.what;
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            const bool found = std::any_of(parts->begin(), parts->end(),
                                           [&](const SDL_Rect& r) { return SDL_RectEquals(&r, &c.parts[i]); });
            EXPECT_TRUE(found) << c.what << ": part " << i;
        }
    }
}

// The opaque middle is the largest centred rectangle without a see-through
// pixel, as a look at every such rectangle finds it: on panels with uneven
// rims, round corners and see-through dots anywhere, in both layouts.
TEST(DrawListTest, TheOpaqueMiddleIsTheLargestCentredRectangleWithoutASeeThroughPixel) {
    const auto everyRectangle = [](SDL_Surface* s, int least) {
        const auto alpha = [s](int x, int y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                     y * s->pitch);
            return (row[x] & s->format->Amask) == s->format->Amask;
        };
        std::optional<SDL_Rect> best;
        long bestArea = 0;
        for (int dx = 0; s->w - 2 * dx >= least; ++dx) {
            for (int dy = 0; dy <= (s->h - least) / 2; ++dy) {
                bool opaque = true;
                for (int y = dy; y < s->h - dy && opaque; ++y) {
                    for (int x = dx; x < s->w - dx && opaque; ++x) opaque = alpha(x, y);
                }
                if (!opaque) continue;
                const long area = static_cast<long>(s->w - 2 * dx) * (s->h - 2 * dy);
                if (area > bestArea) {
                    bestArea = area;
                    best = SDL_Rect{dx, dy, s->w - 2 * dx, s->h - 2 * dy};
                }
                break;
            }
        }
        return best;
    };
    std::mt19937 random(11);
    const auto upTo = [&random](int most) { return std::uniform_int_distribution<int>(0, most)(random); };
    for (int i = 0; i < 60; ++i) {
        const Uint32 format = i % 2 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20 + upTo(40), 20 + upTo(40), 32, format);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 30, 90, 255));
        const Uint32 clear = SDL_MapRGBA(s->format, 40, 30, 90, static_cast<Uint8>(upTo(254)));
        // An uneven rim, a round corner, a few dots.
        const std::array<SDL_Rect, 4> rim{SDL_Rect{0, 0, upTo(6), s->h}, SDL_Rect{s->w - upTo(6), 0, 6, s->h},
                                          SDL_Rect{0, 0, s->w, upTo(6)}, SDL_Rect{0, s->h - upTo(6), s->w, 6}};
        for (const SDL_Rect& r : rim) SDL_FillRect(s, &r, clear);
        const int radius = upTo(12);
        for (int y = 0; y < radius; ++y) {
            for (int x = 0; x < radius; ++x) {
                const SDL_Rect pixel{s->w - 1 - x, y, 1, 1};
                if ((radius - x) * (radius - x) + (radius - y) * (radius - y) > radius * radius) {
                    SDL_FillRect(s, &pixel, clear);
                }
            }
        }
        for (int dot = upTo(3); dot > 0; --dot) {
            const SDL_Rect pixel{upTo(s->w - 1), upTo(s->h - 1), 1, 1};
            SDL_FillRect(s, &pixel, clear);
        }
        for (const int least : {1, 8, 20}) {
            const std::optional<SDL_Rect> found = OpaqueInside(s, least);
            const std::optional<SDL_Rect> expected = everyRectangle(s, least);
            ASSERT_EQ(found.has_value(), expected.has_value()) << "surface " << i << ", least " << least;
            if (found) {
                EXPECT_TRUE(SDL_RectEquals(&*found, &*expected))
                    << "surface " << i << ", least " << least << ": " << found->x << "," << found->y << " "
                    << found->w << "x" << found->h << " against " << expected->x << "," << expected->y << " "
                    << expected->w << "x" << expected->h;
            }
        }
        SDL_FreeSurface(s);
    }
}

TEST(DrawListTest, OpaqueSurfacesAreToldFromTheirPixels) {
    struct Case {
        const char* name;
        Uint32 format;
        std::uint8_t alphaOfOnePixel;
        bool colorKey;
        bool opaque;
    };
    const std::vector<Case> cases{
        {"no alpha channel", SDL_PIXELFORMAT_RGB24, 255, false, true},
        {"every alpha 255", SDL_PIXELFORMAT_RGBA32, 255, false, true},
        {"one pixel 254", SDL_PIXELFORMAT_RGBA32, 254, false, false},
        {"one pixel clear, other layout", SDL_PIXELFORMAT_ARGB8888, 0, false, false},
        {"colour key", SDL_PIXELFORMAT_RGB24, 255, true, false},
    };
    for (const Case& c : cases) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, c.format);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
        const SDL_Rect one{63, 31, 1, 1};  // the very last pixel
        SDL_FillRect(surface, &one, SDL_MapRGBA(surface->format, 10, 20, 30, c.alphaOfOnePixel));
        if (c.colorKey) SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 1, 2, 3));
        EXPECT_EQ(SurfaceIsOpaque(surface), c.opaque) << c.name;
        SDL_FreeSurface(surface);
    }
}

// --- the renderer ------------------------------------------------------------

// A hand-built scene drawn by the game's renderer.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(canvas.Target(), nullptr) << SDL_GetError();
        renderer = std::make_unique<Renderer>(canvas.Target());
        renderer->report = [this](const std::string& problem) { problems.push_back(problem); };
        file = std::filesystem::temp_directory_path() / ("wd-render-sky-" + std::to_string(::getpid()) + ".png");
        // An opaque picture as big as the canvas: orange.
        SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 24, SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(art, nullptr);
        SDL_FillRect(art, nullptr, SDL_MapRGB(art->format, 250, 140, 20));
        ASSERT_EQ(IMG_SavePNG(art, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(art);
        orange = {"test/orange", file.string(), 1920, 1080};
    }
    void TearDown() override {
        renderer.reset();
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }

    const FrameStats& Draw() {
        renderer->Draw(engine.Root());
        SDL_RenderPresent(canvas.Target());
        return renderer->LastFrame();
    }

    Object* AddRect(const std::string& name, Vec2 position, Vec2 size, Color tint, const Picture* picture = nullptr) {
        Object* o = engine.Root().CreateChild(name);
        o->position = position;
        o->size = size;
        Image& image = o->AddImage();
        image.tint = tint;
        image.picture = picture;
        return o;
    }

    Canvas canvas;
    MemoryStore store;
    Engine engine{"", EngineServices{&store, nullptr, nullptr, nullptr, 1}};
    std::unique_ptr<Renderer> renderer;
    std::vector<std::string> problems;
    std::filesystem::path file;
    Picture orange;
};

TEST_F(RenderTest, AnOpaquePictureOverTheScreenHidesTheSceneUnderItAndIsCopied) {
    AddRect("Red", {-500, 0}, {400, 400}, {1, 0, 0, 1});
    Object* cover = AddRect("Cover", {0, 0}, {1920, 1080}, {1, 1, 1, 1}, &orange);
    AddRect("Blue", {500, 0}, {100, 100}, {0, 0, 1, 1});
    const FrameStats& opaque = Draw();
    EXPECT_EQ(opaque.hiddenDraws, 1);
    EXPECT_FALSE(opaque.cleared);
    EXPECT_EQ(opaque.paintedPixels, kScreen + 100 * 100);
    EXPECT_EQ(opaque.blendedPixels, 0);
    ExpectColor(canvas.At(460, 540), 250, 140, 20, "the red square is hidden");
    ExpectColor(canvas.At(1460, 540), 0, 0, 255, "drawn over the cover");

    // Seen through, the same picture is blended over what is under it.
    cover->GetImage()->tint = {1, 1, 1, 0.5f};
    const FrameStats& seeThrough = Draw();
    EXPECT_EQ(seeThrough.hiddenDraws, 0);
    EXPECT_TRUE(seeThrough.cleared);
    EXPECT_EQ(seeThrough.blendedPixels, kScreen);
    ExpectColor(canvas.At(460, 540), 253, 70, 10, "half orange over red");
    ExpectColor(canvas.At(100, 100), 125, 70, 10, "half orange over the cleared black");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// A picture with a see-through margin, copied pixel for pixel, is drawn
// only over the part of it that shows (a round one in bands, a frame as its
// sides), with the very pixels of the whole; one that moves off whole
// pixels or stretched, through a picture of its own stretched as SDL's
// software renderer stretches it; one wholly clear is left out.
TEST_F(RenderTest, APictureIsDrawnOnlyWhereAnyOfItShows) {
    const std::filesystem::path margin = file.parent_path() / ("wd-render-margin-" + std::to_string(::getpid()) + ".png");
    const std::filesystem::path clear = file.parent_path() / ("wd-render-clear-" + std::to_string(::getpid()) + ".png");
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(art, nullptr);
    SDL_FillRect(art, nullptr, 0);
    IMG_SavePNG(art, clear.c_str());
    for (int y = 30; y < 160; ++y) {
        for (int x = 40; x < 250; ++x) {
            const SDL_Rect one{x, y, 1, 1};
            SDL_FillRect(art, &one, SDL_MapRGBA(art->format, static_cast<Uint8>(x), static_cast<Uint8>(y), 90,
                                                static_cast<Uint8>((x * 7 + y * 3) % 256)));
        }
    }
    ASSERT_EQ(IMG_SavePNG(art, margin.c_str()), 0) << IMG_GetError();
    // A soft disc of radius 90 in the middle.
    const std::filesystem::path round = file.parent_path() / ("wd-render-round-" + std::to_string(::getpid()) + ".png");
    SDL_FillRect(art, nullptr, 0);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            const double d = std::hypot(x + 0.5 - 150, y + 0.5 - 100) / 90;
            if (d >= 1) continue;
            const SDL_Rect one{x, y, 1, 1};
            SDL_FillRect(art, &one, SDL_MapRGBA(art->format, 250, static_cast<Uint8>(x), 120,
                                                static_cast<Uint8>(std::lround(1 + 254 * (1 - d)))));
        }
    }
    ASSERT_EQ(IMG_SavePNG(art, round.c_str()), 0) << IMG_GetError();
    // A frame 20 pixels wide around a clear middle.
    const std::filesystem::path frame = file.parent_path() / ("wd-render-frame-" + std::to_string(::getpid()) + ".png");
    SDL_FillRect(art, nullptr, SDL_MapRGBA(art->format, 40, 200, 90, 160));
    const SDL_Rect middle{20, 20, 260, 160};
    SDL_FillRect(art, &middle, 0);
    ASSERT_EQ(IMG_SavePNG(art, frame.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(art);
    const Picture picture{"test/margin", margin.string(), 300, 200};
    const Picture nothing{"test/clear", clear.string(), 300, 200};
    const Picture disc{"test/round", round.string(), 300, 200};
    const Picture border{"test/frame", frame.string(), 300, 200};

    struct Case {
        const char* what;
        const Picture* picture;
        Vec2 position;
        Vec2 size;
        std::int64_t least;  // painted beyond the clear
        std::int64_t most;
    };
    const std::vector<Case> cases{
        {"on whole pixels", &picture, {0, 0}, {300, 200}, 210 * 130, 210 * 130},
        // Stretched by the software renderer into a picture of its own,
        // blended a pixel or two beyond what shows.
        {"off whole pixels", &picture, {0.5f, 0.25f}, {300, 200}, 210 * 130, 216 * 136},
        {"wholly clear", &nothing, {0, 0}, {300, 200}, 0, 0},
        {"round: less than the box around it", &disc, {0, 0}, {300, 200}, 25400, 180 * 180 - 2000},
        {"a frame: its clear middle left out", &border, {0, 0}, {300, 200}, 300 * 200 - 260 * 160, 23000},
        {"a frame stretched", &border, {0, 0}, {640, 400}, 640 * 400 - 590 * 370, 640 * 400 / 2},
        {"a frame stretched off whole pixels", &border, {0.3f, 0.6f}, {637, 411}, 637 * 411 - 590 * 370, 637 * 411 / 2},
        // Its left half on the canvas.
        {"a frame stretched past the canvas's edge", &border, {960, 0.6f}, {637, 411}, 319 * 411 - 300 * 370,
         319 * 411 / 2},
    };
    for (const Case& c : cases) {
        // Moving: drawn a frame before a little aside.
        Object* shown = AddRect("Shown", c.position + Vec2{3, 2}, c.size, {1, 1, 1, 0.8f}, c.picture);
        Draw();
        shown->position = c.position;
        const FrameStats& stats = Draw();
        EXPECT_GE(stats.paintedPixels - kScreen, c.least) << c.what;
        EXPECT_LE(stats.paintedPixels - kScreen, c.most) << c.what;

        // The same picture drawn whole by SDL itself.
        Canvas whole;
        ASSERT_NE(whole.Target(), nullptr);
        SDL_SetRenderDrawColor(whole.Target(), 0, 0, 0, 255);
        SDL_RenderClear(whole.Target());
        DrawPictureWhole(whole.Target(), c.picture->file, c.position, c.size, 204);
        SDL_RenderPresent(whole.Target());
        EXPECT_EQ(Differing(canvas, whole), 0) << c.what;
        engine.Root().RemoveChild(shown);
    }
    // Four frames over the whole canvas, all moving: the pictures a frame
    // stretches for itself are held until it is sent, two canvases of them
    // at most; the rest are drawn as they are.
    std::vector<Object*> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(AddRect("Frame", {3, 2}, {1900, 1060}, {1, 1, 1, 0.5f}, &border));
    Draw();
    for (Object* moving : frames) moving->position = {0, 0};
    const FrameStats& burst = Draw();
    EXPECT_GT(burst.stretchedPixels, 0);
    EXPECT_LE(burst.stretchedPixels, 2 * kScreen);
    for (Object* moving : frames) engine.Root().RemoveChild(moving);
    std::error_code ignored;
    std::filesystem::remove(margin, ignored);
    std::filesystem::remove(clear, ignored);
    std::filesystem::remove(round, ignored);
    std::filesystem::remove(frame, ignored);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// A spark moving over a still sky and panel: those are kept and the spark
// drawn over them each frame. Once the spark has stopped for a few frames,
// the frame is kept whole, and frames that change nothing are no longer
// sent.
TEST_F(RenderTest, AFrameThatStopsMovingIsKeptWholeAndNoLongerSent) {
    AddRect("Sky", {0, 0}, {1920, 1080}, {1, 1, 1, 1}, &orange);
    AddRect("Panel", {0, 0}, {1600, 900}, {0.2f, 0.3f, 0.5f, 0.6f});
    Object* spark = AddRect("Spark", {0, 0}, {40, 40}, {1, 1, 1, 1});
    renderer->KeepUnchangedFrames(true);
    int moving = 0;
    for (int frame = 0; frame < 10; ++frame) {
        spark->position = {static_cast<float>(5 * frame), 0};
        if (!Draw().unchanged) ++moving;
    }
    EXPECT_EQ(moving, 10);
    int still = 0;
    for (int frame = 0; frame < 10; ++frame) {
        if (Draw().unchanged) ++still;
    }
    EXPECT_GE(still, 6) << "a frame that stopped moving is drawn again and again";
    EXPECT_EQ(DifferingFromAfresh(canvas, engine), 0);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// In a window of another size the canvas is drawn scaled, and the edges of
// clips fall between the output pixels a picture is sampled into: a picture
// cut into the parts where it shows lost or doubled a row of output pixels
// along each cut (lines across the reveal's vignette). It looks as drawn
// whole, still or moving, at every scale.
TEST(ScaledWindowTest, APictureWithSeeThroughPartsLooksAsDrawnWhole) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("wd-render-vignette-" + std::to_string(::getpid()) + ".png");
    // A vignette: dark edges that fade out towards a clear middle, in bands.
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(art, nullptr);
    for (int y = 0; y < 1080; ++y) {
        for (int x = 0; x < 1920; ++x) {
            const double edge = std::max(std::fabs(x + 0.5 - 960) / 960, std::fabs(y + 0.5 - 540) / 540);
            const double alpha = edge < 0.6 ? 0.0 : (edge - 0.6) / 0.4;
            const SDL_Rect one{x, y, 1, 1};
            SDL_FillRect(art, &one, SDL_MapRGBA(art->format, 20, static_cast<Uint8>(y % 200), 60,
                                                static_cast<Uint8>(std::lround(255 * alpha))));
        }
    }
    ASSERT_EQ(IMG_SavePNG(art, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(art);
    const Picture vignette{"test/vignette", file.string(), 1920, 1080};

    struct Case {
        int width;
        int height;
        Vec2 position;
        Vec2 size;
        bool moving;  // drawn a frame before a little aside
    };
    const std::vector<Case> cases{
        {1280, 720, {0, 0}, {1920, 1080}, false},         {1366, 768, {0, 0}, {1920, 1080}, false},
        {2560, 1440, {0, 0}, {1920, 1080}, false},        {1280, 720, {0.5f, 0.25f}, {1920, 1080}, true},
        {1366, 768, {0, 0}, {1700.5f, 950.25f}, true},
    };
    for (const Case& c : cases) {
        const auto place = [&c](SDL_Renderer* target) { PlaceCanvasIn(target, c.width, c.height); };
        Canvas scaled(c.width, c.height);
        ASSERT_NE(scaled.Target(), nullptr) << SDL_GetError();
        MemoryStore store;
        Engine engine{"", EngineServices{&store, nullptr, nullptr, nullptr, 1}};
        Object* shown = engine.Root().CreateChild("Vignette");
        shown->position = c.moving ? c.position + Vec2{3, 2} : c.position;
        shown->size = c.size;
        shown->AddImage().tint = {1, 1, 1, 0.8f};
        shown->GetImage()->picture = &vignette;
        std::vector<std::string> problems;
        {
            Renderer renderer(scaled.Target());
            renderer.report = [&problems](const std::string& problem) { problems.push_back(problem); };
            place(scaled.Target());
            renderer.Draw(engine.Root());
            if (c.moving) {
                shown->position = c.position;
                place(scaled.Target());
                renderer.Draw(engine.Root());
            }
            SDL_RenderPresent(scaled.Target());
        }
        EXPECT_TRUE(problems.empty()) << problems.front();

        Canvas whole(c.width, c.height);
        ASSERT_NE(whole.Target(), nullptr);
        SDL_SetRenderDrawColor(whole.Target(), 0, 0, 0, 255);
        SDL_RenderClear(whole.Target());
        place(whole.Target());
        DrawPictureWhole(whole.Target(), file.string(), c.position, c.size, 204);
        SDL_RenderPresent(whole.Target());
        EXPECT_EQ(Differing(scaled, whole), 0) << c.width << "x" << c.height << " at (" << c.position.x << ", " << c.position.y
                                << ") " << c.size.x << "x" << c.size.y << (c.moving ? ", moving" : "");
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

// A hidden window (1920x1080 unless told) of SDL's offscreen video driver
// drawn through OpenGL, as the game's window draws (on a machine without a
// GPU, through Mesa's software rasterizer). Unavailable without a GL driver.
class GlWindow {
public:
    explicit GlWindow(int width = 1920, int height = 1080) : width_(width), height_(height) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) return;
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    ~GlWindow() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Renderer* Target() const { return renderer_; }
    // The colours of the frame drawn so far, row by row; leaves the
    // output unscaled and without a viewport.
    std::vector<Uint32> Pixels() const {
        std::vector<Uint32> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width_ * 4);
        for (Uint32& p : pixels) p &= 0xFFFFFFu;
        return pixels;
    }

private:
    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Through GL a stretched picture that moves is drawn only within the parts
// of the canvas where any of it shows (the falling star's burst, the
// reveal's glows), since GL mixes a clipped pixel from the same texels: the
// very pixels of the whole picture, off whole pixels, shrunk, grown, past
// the canvas's edge and under a clip of its own.
TEST(GlRenderTest, AStretchedPictureIsDrawnOnlyWhereItShows) {
    // The GL driver keeps some of its own allocations to the end, and is
    // unloaded before the leak check can tell whose they are.
    if (test_support::kSanitized) GTEST_SKIP() << "not with the address sanitizer: the GL driver's own allocations count as leaks";
    GlWindow gl;
    if (!gl.Target()) GTEST_SKIP() << "no GL renderer here: " << SDL_GetError();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("wd-render-gl-glow-" + std::to_string(::getpid()) + ".png");
    // A soft round glow with sharp texels near its rim, in a clear square.
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 300, 300, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(art, nullptr);
    SDL_FillRect(art, nullptr, 0);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            const double d = std::hypot(x + 0.5 - 150, y + 0.5 - 150) / 120;
            if (d >= 1) continue;
            const SDL_Rect one{x, y, 1, 1};
            SDL_FillRect(art, &one, SDL_MapRGBA(art->format, 250, static_cast<Uint8>(x), static_cast<Uint8>(y),
                                                d > 0.97 ? 255 : static_cast<Uint8>(std::lround(1 + 254 * (1 - d)))));
        }
    }
    ASSERT_EQ(IMG_SavePNG(art, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(art);
    const Picture glow{"test/glow", file.string(), 300, 300};

    struct Case {
        const char* what;
        Vec2 position;  // of its centre, from the canvas's
        Vec2 size;
        bool clipped;  // inside a scroll view's clip
        bool wholeOnCanvas;  // its clear square on the canvas: drawn over less than that
    };
    const std::vector<Case> cases{
        {"grown off whole pixels", {10.3f, -20.6f}, {737.5f, 731.25f}, false, true},
        {"grown a little", {-300.25f, 100.5f}, {331.3f, 309.7f}, false, true},
        {"grown a lot", {0, 0}, {2400, 2400}, false, false},
        {"past the canvas's edge", {900.4f, 300.7f}, {600.3f, 600.6f}, false, false},
        {"clipped", {50.5f, 0.5f}, {800.25f, 800.75f}, true, false},
        {"copied pixel for pixel", {0, 0}, {300, 300}, false, true},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        Engine engine{"", EngineServices{&store, nullptr, nullptr, nullptr, 1}};
        Object* parent = engine.Root().CreateChild("View");
        parent->size = {1920, 1080};
        if (c.clipped) {
            parent->size = {1000, 600};
            parent->AddScrollView();
        }
        Object* shown = parent->CreateChild("Glow");
        shown->size = c.size;
        shown->AddImage().tint = {1, 1, 1, 0.7f};
        shown->GetImage()->picture = &glow;
        std::vector<Uint32> cut;
        std::int64_t painted = 0;
        int draws = 0;
        std::vector<std::string> problems;
        {
            Renderer renderer(gl.Target());
            renderer.report = [&problems](const std::string& problem) { problems.push_back(problem); };
            shown->position = c.position + Vec2{3, 2};  // moving
            renderer.Draw(engine.Root());
            SDL_RenderPresent(gl.Target());
            shown->position = c.position;
            renderer.Draw(engine.Root());
            painted = renderer.LastFrame().paintedPixels;
            draws = renderer.LastFrame().draws;
            cut = gl.Pixels();
            SDL_RenderPresent(gl.Target());
        }
        EXPECT_TRUE(problems.empty()) << c.what << ": " << problems.front();

        // The same picture drawn whole by SDL itself.
        SDL_RenderSetClipRect(gl.Target(), nullptr);
        SDL_SetRenderDrawColor(gl.Target(), 0, 0, 0, 255);
        SDL_RenderClear(gl.Target());
        if (c.clipped) {
            const SDL_Rect view{460, 240, 1000, 600};
            SDL_RenderSetClipRect(gl.Target(), &view);
        }
        DrawPictureWhole(gl.Target(), file.string(), c.position, c.size, 179);
        const std::vector<Uint32> whole = gl.Pixels();
        SDL_RenderPresent(gl.Target());
        SDL_RenderSetClipRect(gl.Target(), nullptr);

        // Its parts are one draw of a rectangle each, and the driver works
        // out a pixel's place in the picture from the corners of the
        // rectangle it lies in: a few pixels of the glow's sharp texels
        // come out a level or two apart, nothing more.
        int differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) differing += cut[i] != whole[i] ? 1 : 0;
        EXPECT_EQ(DifferingByMoreThan(cut, whole, 2), 0) << c.what;
        EXPECT_LT(differing, 100) << c.what;
        // However many its parts, one draw: a software GL driver holds
        // memory for every draw of a frame.
        EXPECT_EQ(draws, 1) << c.what;
        // Drawn within its round parts: less than the square around them.
        if (c.wholeOnCanvas) {
            EXPECT_LT(static_cast<double>(painted - kScreen), 0.9 * (c.size.x * 240 / 300) * (c.size.y * 240 / 300))
                << c.what;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

// A far-plane video: an opaque sky drifting a pixel a second under a
// comet crossing the screen in a second.
class SkyTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        VideoClip clip;
        clip.name = "sky";
        clip.seconds = 30;
        clip.background = {0, 0, 0, 1};
        VideoLayer sky;
        sky.picture = &orange;
        sky.size = {2000, 1100};
        sky.tracks.push_back({"", AnimatedProperty::X, {{0, 960}, {30, 990}}});
        clip.layers.push_back(sky);
        VideoLayer comet;
        comet.kind = VideoLayer::Kind::Fill;
        comet.size = {40, 40};
        comet.tint = {1, 1, 1, 1};
        comet.tracks.push_back({"", AnimatedProperty::X, {{0, 0}, {30, 57600}}});
        clip.layers.push_back(comet);
        Object* screen = engine.Root().CreateChild("Screen");
        VideoPlayer& player = screen->AddVideo();
        player.clip = &engine.Media().AddVideo(clip);
        player.isLooping = true;
        player.Play();
        video = &player;
    }

    VideoPlayer* video = nullptr;
};

TEST_F(SkyTest, SlowLayersAreComposedOnceAStepAndFastOnesEveryFrame) {
    engine.Advance(0.53);  // the comet from x 998 to 1038
    const FrameStats& first = Draw();
    EXPECT_GT(first.cachePixels, 0);
    EXPECT_FALSE(first.cleared);  // the sky's picture covers the canvas
    ExpectColor(canvas.At(1005, 540), 255, 255, 255, "the comet");

    // A frame later, within the same tenth of a second: the sky is as it
    // was, the comet has moved on by 32 pixels.
    engine.Advance(1.0 / 60.0);
    const FrameStats& second = Draw();
    EXPECT_EQ(second.cachePixels, 0);
    EXPECT_EQ(second.paintedPixels, kScreen + 40 * 40);
    ExpectColor(canvas.At(1005, 540), 250, 140, 20, "where the comet was");
    ExpectColor(canvas.At(1050, 540), 255, 255, 255, "where the comet is");

    // A tenth of a second on, the sky is composed again.
    engine.Advance(0.1);
    EXPECT_GT(Draw().cachePixels, 0);

    // On a machine that draws a few frames a second, every frame is in a
    // new tenth of a second; the sky is still composed only every fourth.
    int composed = 0;
    for (int frame = 0; frame < 12; ++frame) {
        engine.Advance(0.15);
        if (Draw().cachePixels > 0) ++composed;
    }
    EXPECT_EQ(composed, 3);

    // Under an opaque panel the sky is neither composed nor drawn.
    AddRect("Panel", {0, 0}, {1920, 1080}, {0.2f, 0.2f, 0.2f, 1});
    engine.Advance(0.1);
    const FrameStats& hidden = Draw();
    EXPECT_EQ(hidden.cachePixels, 0);
    EXPECT_EQ(hidden.paintedPixels, kScreen);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// --- every screen of the game ----------------------------------------------

// Pixels painted a frame on each screen of the game, in screens (1920 x
// 1080 = 1): what reached the canvas in the last of a fifth of a second of
// frames, and what went into composing the kept pictures (the sky, the
// backdrop of what did not change), on average over them, the first
// composition included. Each budget is the figure measured when it was set,
// and a little room.
struct ScreenBudget {
    const char* screen;
    double painted;
    double composed;
};

// A new game taken to the tour's screen `name` on a save in `store`; null,
// with the failure recorded, when there is no such screen or it fails.
std::unique_ptr<SceneHost> OpenTour(const std::string& name, MemoryStore& store) {
    const auto found = std::find_if(TourScreens().begin(), TourScreens().end(),
                                    [&name](const TourScreen& s) { return s.name == name; });
    if (found == TourScreens().end()) {
        ADD_FAILURE() << "no tour screen " << name;
        return nullptr;
    }
    SceneOptions options;
    options.dataDir = WD_TEST_DATA_DIR;
    options.services.store = &store;
    std::string error;
    std::unique_ptr<SceneHost> host = OpenTourScreen(*found, options, error);
    if (host == nullptr) ADD_FAILURE() << name << ": " << error;
    return host;
}

class ScreenBudgetTest : public ::testing::TestWithParam<ScreenBudget> {};

TEST_P(ScreenBudgetTest, PaintsWithinItsBudget) {
    const ScreenBudget& budget = GetParam();
    Canvas canvas;
    ASSERT_NE(canvas.Target(), nullptr) << SDL_GetError();
    MemoryStore store;
    std::unique_ptr<SceneHost> host = OpenTour(budget.screen, store);
    ASSERT_NE(host, nullptr);
    Renderer renderer(canvas.Target());
    renderer.report = [](const std::string&) {};
    renderer.DrawWithAdvert(host->Scene().GetEngine());  // loads pictures, measures texts

    constexpr int kFrames = 12;
    double composed = 0.0;
    for (int frame = 0; frame < kFrames; ++frame) {
        host->Frame(1.0 / 60.0);
        renderer.DrawWithAdvert(host->Scene().GetEngine());
        composed += static_cast<double>(renderer.LastFrame().cachePixels) / kScreen / kFrames;
    }
    const double painted = static_cast<double>(renderer.LastFrame().paintedPixels) / kScreen;
    EXPECT_LE(painted, budget.painted);
    EXPECT_GE(painted, 1.0) << "some of the canvas is not painted";
    EXPECT_LE(composed, budget.composed);
    std::printf("%-14s painted %.3f screens a frame, composed %.3f\n", budget.screen, painted, composed);
}

// Settings and the pot are kept whole and drawn again only where they
// change: far fewer pixels painted, some more composed (4.4 + 0.3 screens
// a frame before, 1.0 + 1.06 now on settings). The guide opening, sparks
// flying over the sky, is kept whole too (1.78 + 0.61 before): its first
// frame composes the whole frame where it composed the sky and the mask
// alone (2.8 screens against 2.0), and from then on it composes as much as
// before (3.6 screens every six frames against 3.65). A frame that stays
// the same for a few frames while only its first draws are kept is kept
// whole from then on: the kitchen, whose frames all stay the same once it
// has opened, composes its whole frame in its first 12 frames (0.44 a
// frame over them, 0.22 before) and then sends none (1.06 screens every
// frame before).
const std::vector<ScreenBudget> kBudgets{
    {"main", 1.05, 0.75},      {"falling_star", 1.58, 0.05}, {"reveal", 4.95, 0.65},     {"cards", 4.85, 0.65},
    {"characters", 1.05, 0.25}, {"weapons", 1.05, 0.25},      {"history", 1.05, 1.15},    {"shop", 1.05, 1.05},
    {"settings", 1.05, 1.1},   {"kitchen", 1.1, 0.45},        {"kitchen_pot", 1.05, 0.45}, {"guide", 1.05, 0.75},
    {"guide_page", 1.05, 0.85}, {"advert_video", 1.6, 0.05},
};

INSTANTIATE_TEST_SUITE_P(Screens, ScreenBudgetTest, ::testing::ValuesIn(kBudgets),
                         [](const ::testing::TestParamInfo<ScreenBudget>& param) {
                             return std::string(param.param.screen);
                         });

// Kept pictures (the sky's, the backdrop of what did not change) give the
// very pixels that drawing everything afresh gives.
TEST(ScreenTourTest, KeptPicturesLookExactlyAsDrawnAfresh) {
    for (const char* name : {"main", "characters", "shop"}) {
        MemoryStore store;
        std::unique_ptr<SceneHost> host = OpenTour(name, store);
        ASSERT_NE(host, nullptr);
        Engine& engine = host->Scene().GetEngine();

        Canvas kept;
        ASSERT_NE(kept.Target(), nullptr);
        Renderer keeping(kept.Target());
        keeping.report = [](const std::string&) {};
        // A new screen keeps no frame at first; the frame after those is
        // kept, and the next drawn from the backdrop.
        for (std::uint64_t frame = 0; frame < Renderer::kNewScreenFrames + 2; ++frame) keeping.DrawWithAdvert(engine);
        SDL_RenderPresent(kept.Target());
        EXPECT_EQ(keeping.LastFrame().paintedPixels, kScreen) << name << ": the backdrop is not used";
        EXPECT_EQ(DifferingFromAfresh(kept, engine), 0) << name;
    }
}

// A panel over a screen where something small moves: the kept picture of
// the whole frame is drawn again only where it changed, frame after frame,
// and must still give the pixels of the frame drawn afresh. (The pot covers
// the sky, which a renderer drawn once would compose at another moment.)
TEST(ScreenTourTest, AKeptFrameRedrawnWhereItChangedLooksAsDrawnAfresh) {
    for (const char* name : {"kitchen_pot"}) {
        MemoryStore store;
        std::unique_ptr<SceneHost> host = OpenTour(name, store);
        ASSERT_NE(host, nullptr);
        Engine& engine = host->Scene().GetEngine();

        Canvas kept;
        Canvas fresh;
        ASSERT_NE(kept.Target(), nullptr);
        ASSERT_NE(fresh.Target(), nullptr);
        Renderer keeping(kept.Target());
        keeping.report = [](const std::string&) {};
        std::int64_t redrawn = 0;
        for (int frame = 0; frame < 20; ++frame) {
            host->Frame(1.0 / 60.0);
            keeping.DrawWithAdvert(engine);
            if (frame >= 10) redrawn += keeping.LastFrame().cachePixels;
        }
        SDL_RenderPresent(kept.Target());
        EXPECT_EQ(keeping.LastFrame().paintedPixels, kScreen) << name << ": the kept frame is not used";
        EXPECT_GT(redrawn, 0) << name << ": nothing changed, nothing was tested";
        Renderer afresh(fresh.Target());
        afresh.report = [](const std::string&) {};
        afresh.DrawWithAdvert(engine);
        SDL_RenderPresent(fresh.Target());

        int differing = 0;
        int left = 1920, top = 1080, right = -1, bottom = -1;
        for (int y = 0; y < 1080; ++y) {
            for (int x = 0; x < 1920; ++x) {
                const SDL_Color a = kept.At(x, y);
                const SDL_Color b = fresh.At(x, y);
                if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
                ++differing;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        EXPECT_EQ(differing, 0) << name << ", within (" << left << "," << top << ")-(" << right << "," << bottom << ")";
    }
}

// In a window of another size than the canvas, a kept frame gives the very
// pixels of the frame drawn afresh into the window: composed at the canvas's
// size and then scaled, it was sharper or softer at every text and frame
// edge than the frames drawn straight into the window, and the screen
// changed as it began to be kept.
TEST(GlRenderTest, AKeptFrameInAWindowOfAnotherSizeLooksAsDrawnAfresh) {
    if (test_support::kSanitized) {
        GTEST_SKIP() << "not with the address sanitizer: the GL driver's own allocations count as leaks";
    }
    struct Case {
        int width;
        int height;
        const char* screen;
        int widthBefore = 0;  // of the window until the last frame, when it was resized
    };
    // Sizes where no edge of the screens falls on the middle of an output
    // row: there GL fills a row of a render target and of the window by
    // opposite rules, as it does at the canvas's own size. A render target
    // is also drawn upside down, so that a pixel's texels are mixed from
    // positions worked out otherwise: a level of difference is rounding.
    const std::vector<Case> cases{{1536, 864, "characters"},      {1280, 720, "kitchen_pot"}, {1366, 768, "kitchen_pot"},
                                  {2560, 1440, "kitchen_pot"},    {1536, 864, "weapons"},
                                  {1536, 864, "characters", 1280}, {1920, 1080, "characters", 1536}};
    for (const Case& c : cases) {
        GlWindow gl(c.width, c.height);
        if (!gl.Target()) GTEST_SKIP() << "no GL renderer here: " << SDL_GetError();
        const int widthBefore = c.widthBefore > 0 ? c.widthBefore : c.width;
        const int heightBefore = c.widthBefore > 0 ? c.widthBefore * 9 / 16 : c.height;
        MemoryStore store;
        std::unique_ptr<SceneHost> host = OpenTour(c.screen, store);
        ASSERT_NE(host, nullptr);
        Engine& engine = host->Scene().GetEngine();
        std::vector<Uint32> kept;
        std::int64_t composed = 0;
        {
            Renderer keeping(gl.Target());
            keeping.report = [](const std::string&) {};
            for (int frame = 0; frame < 20; ++frame) {
                host->Frame(1.0 / 60.0);
                if (frame < 19) {
                    PlaceCanvasIn(gl.Target(), widthBefore, heightBefore);
                } else {
                    PlaceCanvasIn(gl.Target(), c.width, c.height);
                }
                keeping.DrawWithAdvert(engine);
                composed += keeping.LastFrame().cachePixels;
                if (frame < 19) SDL_RenderPresent(gl.Target());
            }
            EXPECT_GT(composed, 0) << c.screen << " in " << c.width << "x" << c.height << ": nothing was kept";
            // One screen copied from the kept frame, after a clear of the
            // window when the canvas leaves bars in it.
            const FrameStats& last = keeping.LastFrame();
            if (c.widthBefore == 0) {
                EXPECT_LT(last.paintedPixels, kScreen * (last.cleared ? 21 : 11) / 10)
                    << c.screen << " in " << c.width << "x" << c.height << ": the kept frame is not used";
            }
            kept = gl.Pixels();
            SDL_RenderPresent(gl.Target());
        }
        std::vector<Uint32> fresh;
        {
            Renderer afresh(gl.Target());
            afresh.report = [](const std::string&) {};
            PlaceCanvasIn(gl.Target(), c.width, c.height);
            afresh.DrawWithAdvert(engine);
            fresh = gl.Pixels();
            SDL_RenderPresent(gl.Target());
        }
        EXPECT_EQ(DifferingByMoreThan(kept, fresh, 1), 0) << c.screen << " in " << c.width << "x" << c.height;
    }
}

// So is the sky's picture of its slow layers: in a window of another size it
// gives the pixels of those layers drawn straight into the window, as they
// are drawn in the frame it shows again after a panel (and as they were not,
// composed on the canvas and scaled). The reveal's glows over its turning
// rays are in the picture around the rays and drawn on the canvas over them
// (at half the canvas's size, a cut at an odd row of the canvas would fall
// on the middle of an output row).
TEST(GlRenderTest, TheSkysPictureInAWindowOfAnotherSizeLooksAsItsLayersDrawnStraight) {
    if (test_support::kSanitized) {
        GTEST_SKIP() << "not with the address sanitizer: the GL driver's own allocations count as leaks";
    }
    struct Case {
        const char* screen;
        SDL_Point size;
        bool lifts;  // glows over faster layers are kept in the picture
    };
    const std::vector<Case> cases{{"main", {1536, 864}, false},
                                  {"reveal", {1920, 1080}, true},
                                  {"reveal", {1536, 864}, true},
                                  {"reveal", {960, 540}, true}};
    for (const Case& c : cases) {
        GlWindow gl(c.size.x, c.size.y);
        if (!gl.Target()) GTEST_SKIP() << "no GL renderer here: " << SDL_GetError();
        const auto place = [&gl, &c]() { PlaceCanvasIn(gl.Target(), c.size.x, c.size.y); };
        const std::string where = std::string(c.screen) + " in " + std::to_string(c.size.x) + "x" + std::to_string(c.size.y);
        MemoryStore store;
        std::unique_ptr<SceneHost> host = OpenTour(c.screen, store);
        ASSERT_NE(host, nullptr);
        Engine& engine = host->Scene().GetEngine();
        Renderer renderer(gl.Target());
        renderer.report = [](const std::string&) {};
        // The clock stands still throughout: every frame shows the same moment.
        place();
        renderer.DrawWithAdvert(engine);
        ASSERT_TRUE(renderer.HoldsSkyPicture()) << where;
        const std::int64_t paintedFromPicture = renderer.LastFrame().paintedPixels;
        const std::vector<Uint32> fromPicture = gl.Pixels();
        SDL_RenderPresent(gl.Target());

        Object* panel = engine.Root().CreateChild("Panel");
        panel->size = {1920, 1080};
        panel->AddImage().tint = {0.2f, 0.2f, 0.2f, 1};
        for (std::uint64_t frame = 0; frame <= Renderer::kUnusedTargetFrames; ++frame) {
            place();
            renderer.DrawWithAdvert(engine);
            SDL_RenderPresent(gl.Target());
        }
        ASSERT_FALSE(renderer.HoldsSkyPicture()) << where;
        panel->SetActive(false);
        place();
        renderer.DrawWithAdvert(engine);  // the sky shows again, drawn layer by layer
        const std::vector<Uint32> straight = gl.Pixels();
        SDL_RenderPresent(gl.Target());

        EXPECT_EQ(DifferingByMoreThan(fromPicture, straight, 1), 0) << where;
        // The large glow over the whole sky is blended over the rays alone:
        // 4.0 screens at the canvas's size and 4.4 scaled, where the glows
        // drawn whole made 4.9 and 5.3.
        if (c.lifts) {
            EXPECT_LT(paintedFromPicture, 4.6 * kScreen) << where;
        }
    }
}

// Through GL a slow layer over a faster one goes into the sky's picture
// outside where the faster one can go before the next composition, and is
// drawn on the canvas within it. On a machine so slow that the sky is kept
// for several frames, a fast layer soon leaves that part: the sky is then
// composed again, or it would be drawn over the slow layer there. In a
// window of half the canvas's size, the part's edges on odd rows of the
// canvas fall on the middle of output rows.
TEST(GlRenderTest, ASlowLayerOverAFastOneIsDrawnOnTheCanvasOnlyWhereTheFastOneGoes) {
    if (test_support::kSanitized) {
        GTEST_SKIP() << "not with the address sanitizer: the GL driver's own allocations count as leaks";
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("wd-render-gl-white-" + std::to_string(::getpid()) + ".png");
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(art, nullptr);
    SDL_FillRect(art, nullptr, SDL_MapRGB(art->format, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(art, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(art);
    const Picture white{"test/white", file.string(), 1920, 1080};
    VideoClip clip;
    clip.name = "veiled";
    clip.seconds = 30;
    VideoLayer sky;  // orange, still
    sky.picture = &white;
    sky.tint = Color::Rgb(250, 140, 20);
    clip.layers.push_back(sky);
    VideoLayer comet;  // 300 pixels a second to the right
    comet.kind = VideoLayer::Kind::Fill;
    comet.size = {40, 40};
    comet.tint = {1, 1, 1, 1};
    comet.tracks.push_back({"", AnimatedProperty::X, {{0, 200}, {30, 9200}}});
    clip.layers.push_back(comet);
    VideoLayer veil = sky;  // half see-through blue over them both
    veil.tint = {0, 0, 1, 0.5f};
    clip.layers.push_back(veil);

    for (const SDL_Point size : {SDL_Point{1920, 1080}, SDL_Point{960, 540}}) {
        GlWindow gl(size.x, size.y);
        if (!gl.Target()) GTEST_SKIP() << "no GL renderer here: " << SDL_GetError();
        MemoryStore store;
        Engine engine{"", EngineServices{&store, nullptr, nullptr, nullptr, 1}};
        VideoPlayer& player = engine.Root().CreateChild("Screen")->AddVideo();
        player.clip = &engine.Media().AddVideo(clip);
        player.isLooping = true;
        player.Play();
        Renderer renderer(gl.Target());
        std::vector<std::string> problems;
        renderer.report = [&problems](const std::string& problem) { problems.push_back(problem); };
        const float scale = static_cast<float>(size.x) / 1920.0f;
        for (int frame = 0; frame < 12; ++frame) {
            engine.Advance(0.15);  // a few frames a second: the sky may be kept for several
            PlaceCanvasIn(gl.Target(), size.x, size.y);
            renderer.Draw(engine.Root());
            const FrameStats stats = renderer.LastFrame();
            const std::vector<Uint32> pixels = gl.Pixels();
            SDL_RenderPresent(gl.Target());
            const double x = 200 + 300 * player.Time();
            const std::string at = std::to_string(size.x) + " x " + std::to_string(size.y) + ", frame " +
                                   std::to_string(frame) + ", x " + std::to_string(x);
            // The comet's pixels, a pixel more each way, in the output.
            const SDL_Rect cometPixels{static_cast<int>(std::floor((x - 20) * scale)) - 1,
                                 static_cast<int>(std::floor(520 * scale)) - 1,
                                 static_cast<int>(std::ceil(40 * scale)) + 3, static_cast<int>(std::ceil(40 * scale)) + 3};
            int unveiled = 0;
            for (int py = 0; py < size.y; ++py) {
                for (int px = 0; px < size.x; ++px) {
                    const SDL_Point p{px, py};
                    if (SDL_PointInRect(&p, &cometPixels)) continue;
                    const Uint32 c = pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(size.x) +
                                            static_cast<std::size_t>(px)];
                    if (std::abs(int((c >> 16) & 255) - 125) > 2 || std::abs(int((c >> 8) & 255) - 70) > 2 ||
                        std::abs(int(c & 255) - 137) > 2) {
                        ++unveiled;
                    }
                }
            }
            EXPECT_EQ(unveiled, 0) << "pixels of the sky not veiled once, " << at;
            const Uint32 middle = pixels[static_cast<std::size_t>(std::lround(540 * scale)) * static_cast<std::size_t>(size.x) +
                                         static_cast<std::size_t>(std::lround(x * scale))];
            ExpectColor({Uint8(middle >> 16), Uint8(middle >> 8), Uint8(middle), 255}, 127, 127, 255,
                        "the veiled comet, " + at);
            // The veil is blended over the comet's way alone.
            EXPECT_LT(stats.paintedPixels, kScreen + kScreen / 100) << at;
        }
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

// Between two compositions of the sky its pictures are not drawn, yet they
// must stay in the picture cache: decoding them again at every composition
// cost more than the whole frame.
TEST(ScreenTourTest, TheSkysPicturesStayLoadedBetweenCompositions) {
    MemoryStore store;
    SceneOptions options;
    options.dataDir = WD_TEST_DATA_DIR;
    options.services.store = &store;
    std::string error;
    std::unique_ptr<SceneHost> host = OpenTourScreen(TourScreens().front(), options, error);
    ASSERT_NE(host, nullptr) << error;
    Canvas canvas;
    ASSERT_NE(canvas.Target(), nullptr);
    Renderer renderer(canvas.Target());
    renderer.report = [](const std::string&) {};
    for (int frame = 0; frame < 6; ++frame) {
        host->Frame(1.0 / 60.0);
        renderer.DrawWithAdvert(host->Scene().GetEngine());
    }
    const int decodes = renderer.Pictures().Decodes();
    for (int frame = 0; frame < 30; ++frame) {  // half a second: five compositions
        host->Frame(1.0 / 60.0);
        renderer.DrawWithAdvert(host->Scene().GetEngine());
    }
    EXPECT_EQ(renderer.Pictures().Decodes(), decodes);
}

// The window decodes the first screen's pictures on workers while it opens
// (PicturesOnScreen, right after the scene's start). A picture foreseen at
// another size than the first frame asks for is decoded again on the
// drawing thread, which the first frame waits for: those growing in (the
// banner, the disclaimer) are drawn over fractions of a pixel and wanted
// whole.
TEST(ScreenTourTest, TheFirstFrameTakesEveryPictureFromThoseDecodedAhead) {
    MemoryStore store;
    SceneOptions options;
    options.dataDir = WD_TEST_DATA_DIR;
    options.services.store = &store;
    options.services.seed = 1;
    SceneHost host(options);
    PictureDecoder decoder(PicturesOnScreen(host.Scene().GetEngine().Root(), FadedOut::Wanted));
    Canvas canvas;
    ASSERT_NE(canvas.Target(), nullptr);
    Renderer renderer(canvas.Target());
    renderer.report = [](const std::string& problem) { ADD_FAILURE() << problem; };
    renderer.Pictures().UseDecoder(&decoder);
    // As the window does: a step of the game (a few milliseconds go by
    // while the loop starts), then the frame.
    for (const double dt : {0.0005, 1.0 / 60.0}) {
        host.Frame(dt);
        renderer.DrawWithAdvert(host.Scene().GetEngine());
        EXPECT_EQ(renderer.Pictures().Decodes(), 0) << "after a step of " << dt << " s";
    }
    renderer.Pictures().UseDecoder(nullptr);
}

// A window keeps its pixels between frames: a frame that would draw just
// what it shows sends nothing, yet what the window shows is always what
// drawing every frame shows, and once the window is uncovered it is drawn
// whole.
TEST(ScreenTourTest, FramesThatChangeNothingSendNothingAndTheOutputStaysTrue) {
    for (const char* name : {"main", "characters"}) {
        MemoryStore store;
        std::unique_ptr<SceneHost> host = OpenTour(name, store);
        ASSERT_NE(host, nullptr);
        Engine& engine = host->Scene().GetEngine();
        Canvas kept;
        Canvas every;
        ASSERT_NE(kept.Target(), nullptr);
        ASSERT_NE(every.Target(), nullptr);
        Renderer keeping(kept.Target());
        Renderer drawing(every.Target());  // every frame, as a screenshot's canvas
        keeping.report = drawing.report = [](const std::string&) {};
        keeping.KeepUnchangedFrames(true);
        int skipped = 0;
        int drawn = 0;
        for (int frame = 0; frame < 40; ++frame) {
            host->Frame(1.0 / 60.0);
            keeping.DrawWithAdvert(engine);
            drawing.DrawWithAdvert(engine);
            EXPECT_FALSE(drawing.LastFrame().unchanged);
            if (keeping.LastFrame().unchanged) {
                ++skipped;
                EXPECT_EQ(keeping.LastFrame().draws, 0) << name;
                EXPECT_EQ(keeping.LastFrame().paintedPixels + keeping.LastFrame().cachePixels, 0) << name;
            } else {
                ++drawn;
            }
            if (frame % 7 == 6) {
                EXPECT_EQ(Differing(kept, every), 0) << name << ", frame " << frame;
            }
        }
        EXPECT_GT(skipped, 20) << name << ": frames that change nothing were drawn";
        EXPECT_GT(drawn, 0) << name;

        // Uncovered: whatever stood in the window is gone; the same frame
        // once more is drawn, and drawn whole.
        kept.Paint(255, 0, 255);
        keeping.OutputLost();
        keeping.DrawWithAdvert(engine);
        EXPECT_FALSE(keeping.LastFrame().unchanged) << name;
        EXPECT_EQ(keeping.LastFrame().paintedPixels, kScreen) << name;
        EXPECT_EQ(Differing(kept, every), 0) << name << ", uncovered";
    }
}

// When only the sky moved under a kept frame, the frame is drawn again
// around the panel that hides the sky, and looks as drawn afresh.
TEST(ScreenTourTest, AKeptFrameDrawnAgainAroundAPanelLooksAsDrawnAfresh) {
    MemoryStore store;
    std::unique_ptr<SceneHost> host = OpenTour("main", store);
    ASSERT_NE(host, nullptr);
    Engine& engine = host->Scene().GetEngine();
    Canvas kept;
    ASSERT_NE(kept.Target(), nullptr);
    Renderer keeping(kept.Target());
    keeping.report = [](const std::string&) {};
    int compared = 0;
    for (int frame = 0; frame < 40; ++frame) {
        host->Frame(1.0 / 60.0);
        keeping.DrawWithAdvert(engine);
        if (!keeping.LastFrame().redrawnAroundPanel) continue;
        ++compared;
        EXPECT_LT(keeping.LastFrame().cachePixels, 3 * kScreen) << "frame " << frame;
        // Afresh, the sky is composed at this very moment too.
        EXPECT_EQ(DifferingFromAfresh(kept, engine), 0) << "frame " << frame;
    }
    EXPECT_GE(compared, 3);
}

// Sparks flying over the sky under a kept frame (the guide opening): the
// frame is drawn again where they were and are, and, when the sky moves,
// around the panel as well; it looks as drawn afresh from the same sky.
TEST(ScreenTourTest, AKeptFrameWithSparksOverTheSkyLooksAsDrawnAfresh) {
    MemoryStore store;
    std::unique_ptr<SceneHost> host = OpenTour("guide", store);
    ASSERT_NE(host, nullptr);
    Engine& engine = host->Scene().GetEngine();
    Canvas kept;
    ASSERT_NE(kept.Target(), nullptr);
    Renderer keeping(kept.Target());
    keeping.report = [](const std::string&) {};
    int aroundPanel = 0;
    int inParts = 0;
    for (int frame = 0; frame < 20; ++frame) {
        host->Frame(1.0 / 60.0);
        keeping.DrawWithAdvert(engine);
        if (!keeping.LastFrame().redrawnAroundPanel) continue;
        ++aroundPanel;
        EXPECT_EQ(keeping.LastFrame().paintedPixels, kScreen) << "frame " << frame;
        EXPECT_LT(keeping.LastFrame().cachePixels, 3.5 * kScreen) << "frame " << frame;
        // Afresh, the sky is composed at this very moment too, and it stays
        // as it is for the next frame, when only the sparks move.
        Canvas fresh;
        ASSERT_NE(fresh.Target(), nullptr);
        Renderer afresh(fresh.Target());
        afresh.report = [](const std::string&) {};
        afresh.DrawWithAdvert(engine);
        EXPECT_EQ(Differing(kept, fresh), 0) << "frame " << frame;
        ++frame;
        host->Frame(1.0 / 60.0);
        keeping.DrawWithAdvert(engine);
        afresh.DrawWithAdvert(engine);
        EXPECT_EQ(keeping.LastFrame().paintedPixels, kScreen) << "frame " << frame;
        EXPECT_GT(keeping.LastFrame().cachePixels, 0) << "frame " << frame << ": the sparks did not move";
        EXPECT_LT(keeping.LastFrame().cachePixels, kScreen / 2) << "frame " << frame;
        EXPECT_EQ(Differing(kept, fresh), 0) << "frame " << frame;
        ++inParts;
    }
    EXPECT_GE(aroundPanel, 2);
    EXPECT_EQ(inParts, aroundPanel);
}

// Under a panel over the whole canvas neither the sky's picture nor the
// kept frame is shown: after a second both go, and once the panel goes they
// come back, the frames looking as drawn afresh all the while.
TEST(ScreenTourTest, PicturesOfTheWholeCanvasUnshownForASecondGoAndComeBackAsTheyWere) {
    MemoryStore store;
    std::unique_ptr<SceneHost> host = OpenTour("main", store);
    ASSERT_NE(host, nullptr);
    Engine& engine = host->Scene().GetEngine();
    Canvas kept;
    ASSERT_NE(kept.Target(), nullptr);
    Renderer keeping(kept.Target());
    keeping.report = [](const std::string&) {};
    const auto looksAsDrawnAfresh = [&](const char* when) {
        SDL_RenderPresent(kept.Target());
        EXPECT_EQ(DifferingFromAfresh(kept, engine), 0) << when;
    };
    for (std::uint64_t frame = 0; frame < Renderer::kNewScreenFrames + 2; ++frame) keeping.DrawWithAdvert(engine);
    ASSERT_TRUE(keeping.HoldsSkyPicture());
    ASSERT_TRUE(keeping.HoldsBackdrop());

    Object* panel = engine.Root().CreateChild("Cover");
    panel->size = {1920, 1080};
    panel->AddImage().tint = {0.2f, 0.3f, 0.4f, 1};
    for (std::uint64_t frame = 0; frame < Renderer::kUnusedTargetFrames; ++frame) keeping.DrawWithAdvert(engine);
    EXPECT_TRUE(keeping.HoldsSkyPicture()) << "gone before a second";
    keeping.DrawWithAdvert(engine);
    keeping.DrawWithAdvert(engine);
    EXPECT_FALSE(keeping.HoldsSkyPicture());
    EXPECT_FALSE(keeping.HoldsBackdrop());
    EXPECT_EQ(keeping.LastFrame().paintedPixels, kScreen) << "the sky is drawn under the panel";
    looksAsDrawnAfresh("under the panel");

    panel->SetActive(false);
    keeping.DrawWithAdvert(engine);  // the sky layer by layer
    EXPECT_FALSE(keeping.HoldsSkyPicture());
    looksAsDrawnAfresh("the first frame without the panel");
    for (int frame = 0; frame < 3; ++frame) keeping.DrawWithAdvert(engine);
    EXPECT_TRUE(keeping.HoldsSkyPicture());
    EXPECT_TRUE(keeping.HoldsBackdrop());
    EXPECT_EQ(keeping.LastFrame().paintedPixels, kScreen) << "the kept frame is not used";
    looksAsDrawnAfresh("with both pictures made again");

    // A new screen over it all, with pictures of its own: both go in its
    // first frame.
    std::vector<Picture> art;
    for (const auto& [name, w, h] : {std::tuple{"cover", 1920, 1080}, std::tuple{"badge", 300, 200}}) {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("wd-render-" + std::string(name) + "-" + std::to_string(::getpid()) + ".png");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 30, static_cast<Uint8>(w / 10), 90));
        ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        art.push_back({std::string("test/") + name, file.string(), w, h});
    }
    Object* screen = engine.Root().CreateChild("NewScreen");
    screen->size = {1920, 1080};
    screen->AddImage().picture = &art[0];
    Object* badge = screen->CreateChild("Badge");
    badge->size = {300, 200};
    badge->AddImage().picture = &art[1];
    keeping.DrawWithAdvert(engine);
    EXPECT_FALSE(keeping.HoldsSkyPicture()) << "hidden by the new screen";
    EXPECT_FALSE(keeping.HoldsBackdrop());
    looksAsDrawnAfresh("the new screen's first frame");
    screen->SetActive(false);
    for (int frame = 0; frame < 3; ++frame) keeping.DrawWithAdvert(engine);
    EXPECT_TRUE(keeping.HoldsSkyPicture());
    looksAsDrawnAfresh("back from the new screen");
    for (const Picture& picture : art) std::filesystem::remove(picture.file);
}

TEST(ScreenTourTest, EveryScreenHasAPaintBudget) {
    for (const TourScreen& screen : TourScreens()) {
        EXPECT_TRUE(std::any_of(kBudgets.begin(), kBudgets.end(),
                                [&screen](const ScreenBudget& b) { return screen.name == b.screen; }))
            << screen.name;
    }
}

}  // namespace
}  // namespace wd
