// The picture cache of the front-end: the size pictures are decoded at, the
// byte budget and what it drops, and pictures decoded ahead on workers.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/draw_list.h"
#include "app/picture_cache.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace wd {
namespace {

// Channels are 0 to 255 and are not masked, so a larger value would spill into the channel above
// it. Alpha sits in the top byte: Argb(128, 255, 0, 0) is 0x80FF0000, the way an ARGB8888 pixel
// reads as one 32-bit integer. The tests can therefore compare pixels as plain numbers.
std::uint32_t Argb(int a, int r, int g, int b) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

// Fits surfaces of four bytes a pixel. The pitch counts bytes, so the row is found on a byte
// pointer first, and only then does x step in whole pixels. The caller keeps x and y inside the
// surface.
std::uint32_t PixelAt(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch)[x];
}

// `pixels` holds the rows from top to bottom with no gaps, at least w * h of them. The caller owns
// the surface and frees it.
SDL_Surface* MakeSurface(int w, int h, const std::vector<std::uint32_t>& pixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        // Copied row by row because a surface's pitch may be wider than w * 4 bytes; one copy of
        // the whole block would then slant the picture.
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, &pixels[static_cast<std::size_t>(y * w)],
                    static_cast<std::size_t>(w) * 4u);
    }
    return s;
}

// Exact equality, with no tolerance. Size and format are compared first, so the rows below are
// known to have the same length and layout; both surfaces must have four bytes a pixel.
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
    for (int y = 0; y < a.h; ++y) {
        // Compares just the w * 4 bytes of pixels in a row, since the padding up to the pitch may
        // hold anything.
        if (std::memcmp(static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch,
                        static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch, static_cast<std::size_t>(a.w) * 4u) !=
            0) {
            return false;
        }
    }
    return true;
}

TEST(DecodeSizeTest, LargePicturesDrawnSmallerAreDecodedAtTheirDrawnSize) {
    struct Case {
        const char* what;
        TextureSize native;
        Vec2 drawn;
        TextureSize expected;
    };
    // A drawn side is rounded up, so the copy is not smaller than the draw, but a tiny excess is
    // forgiven: 500.3 gives 501 while 500.004 gives 500. The two sides are settled separately, as
    // 1200 x 640 drawn at 420 x 640 shows. The floor is a quarter of the native side: 10 x 0 on
    // 1000 x 800 gives 250 x 200, whereas 0 x 0 means an unknown size and keeps the whole picture.
    const std::vector<Case> cases{
        {"drawn at its own size", {1000, 1000}, {1000, 1000}, {1000, 1000}},
        {"drawn larger", {1000, 1000}, {2500, 2000}, {1000, 1000}},
        {"drawn at half", {1000, 1000}, {500, 500}, {500, 500}},
        {"a rounding error over a pixel", {1000, 1000}, {500.004f, 499.996f}, {500, 500}},
        {"a fraction of a pixel over", {1000, 1000}, {500.3f, 500}, {501, 500}},
        {"squashed one way only", {1200, 640}, {420, 640}, {420, 640}},
        {"a little smaller: copied pixel for pixel", {1000, 1000}, {800, 800}, {800, 800}},
        {"a banner's glow", {1460, 872}, {1400, 836}, {1400, 836}},
        {"just half", {1000, 1000}, {1000, 500}, {1000, 500}},
        {"tiny: a quarter of its side at least", {1000, 800}, {10, 0}, {250, 200}},
        {"size not known", {1000, 1000}, {0, 0}, {1000, 1000}},
        {"small pictures keep their size", {200, 200}, {50, 50}, {200, 200}},
        {"size not read from the file", {0, 0}, {50, 50}, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeSize(c.native, c.drawn), c.expected) << c.what;
    }
}

TEST(ScaleDownTest, AveragesTheCoveredPixelsWithoutColourFromTransparentOnes) {
    // Left half opaque red, right half clear green: the copy is red at half
    // alpha (a plain average would tint it with the invisible green).
    SDL_Surface* halves = MakeSurface(2, 1, {Argb(255, 255, 0, 0), Argb(0, 0, 255, 0)});
    SDL_Surface* one = ScaleDown(*halves, {1, 1});
    // Alpha is the plain mean, (255 + 0) / 2 = 127.5, rounded to 128. Colour is weighted by alpha,
    // so red is (255 * 255 + 0 * 0) / 255 = 255 and the green pixel, of weight 0, adds nothing.
    EXPECT_EQ(PixelAt(*one, 0, 0), Argb(128, 255, 0, 0));
    SDL_FreeSurface(one);
    SDL_FreeSurface(halves);

    // Three columns into two: the middle one is shared half and half.
    SDL_Surface* stripes =
        MakeSurface(3, 1, {Argb(255, 0, 0, 0), Argb(255, 90, 90, 90), Argb(255, 240, 240, 240)});
    // Each new column covers 3 / 2 = 1.5 old ones, hence the divisor below. Every pixel is opaque
    // here, so weighting by alpha changes nothing and the coverage alone is tested.
    SDL_Surface* two = ScaleDown(*stripes, {2, 1});
    EXPECT_EQ(PixelAt(*two, 0, 0), Argb(255, 30, 30, 30));    // (0 * 1 + 90 * 0.5) / 1.5
    EXPECT_EQ(PixelAt(*two, 1, 0), Argb(255, 190, 190, 190));  // (90 * 0.5 + 240 * 1) / 1.5
    SDL_FreeSurface(two);
    SDL_FreeSurface(stripes);
}

// Pictures written to a folder of their own, and a software renderer.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        // Tests within one process reuse the path, which TearDown empties between them.
        folder = std::filesystem::temp_directory_path() / ("wd_picture_cache_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        canvas = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        software = SDL_CreateSoftwareRenderer(canvas);
        // A fatal failure here skips the test's body but not TearDown, which is why TearDown
        // checks the renderer before destroying it.
        ASSERT_NE(software, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer draws into the canvas without owning it, so it goes first and the canvas
        // after. Caches are locals of the test bodies and are already gone by now, along with the
        // textures they made from this renderer.
        if (software) SDL_DestroyRenderer(software);
        SDL_FreeSurface(canvas);
        std::error_code ignored;
        // The overload taking an error code does not throw, so a file that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(folder, ignored);
    }

    // A w x h picture of stripes and a gradient, different for each `seed`.
    Picture Write(const std::string& name, int w, int h, int seed) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Alpha varies along the row too, so scaling and blending are tested on half-clear
                // pixels. Green makes the stripes: x / 3 is a whole-number division, so it steps
                // by 40 every three pixels. The remainders keep each channel within what Argb
                // accepts.
                pixels[static_cast<std::size_t>(y * w + x)] =
                    Argb((x * 7 + seed) % 256, (x + y + seed) % 256, (x / 3 * 40) % 256, (y * 5 + seed * 9) % 256);
            }
        }
        SDL_Surface* s = MakeSurface(w, h, pixels);
        const std::string file = (folder / (name + ".png")).string();
        EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        // The picture carries its native size, so a test can hand it to the cache without the file
        // having been opened. The name also names the file: a second Write with the same name
        // replaces the first.
        return Picture{name, file, w, h};
    }

    // Asks SDL for the texture's real size, a check independent of what the cache says it holds.
    static TextureSize SizeOf(SDL_Texture* texture) {
        TextureSize size;
        SDL_QueryTexture(texture, nullptr, nullptr, &size.width, &size.height);
        return size;
    }

    std::filesystem::path folder;
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* software = nullptr;
};

constexpr std::size_t kMiB = 1024u * 1024u;

TEST_F(PictureCacheTest, KeepsItsBudgetDroppingTheLeastRecentlyUsedAndDecodesThemAgain) {
    // 512 x 512 pictures take a mebibyte each; the budget holds two and a half.
    const Picture a = Write("a", 512, 512, 1);
    const Picture b = Write("b", 512, 512, 2);
    const Picture c = Write("c", 512, 512, 3);
    // Multiplied before it is divided, so the half is kept: 5 * 1048576 / 2 = 2621440 bytes. Two
    // pictures of 1048576 bytes fit and a third does not.
    PictureCache cache(software, 5 * kMiB / 2);
    const Vec2 full{512, 512};

    ASSERT_NE(cache.Texture(a, full), nullptr);
    ASSERT_NE(cache.Texture(b, full), nullptr);
    cache.EndFrame();
    ASSERT_NE(cache.Texture(b, full), nullptr);  // b is used again, a is not
    cache.EndFrame();
    ASSERT_NE(cache.Texture(c, full), nullptr);
    // Textures handed out during a frame may still be in use by its draws, so the cache may stand
    // over its budget until EndFrame.
    EXPECT_EQ(cache.Bytes(), 3 * kMiB) << "dropped only at the frame's end";
    cache.EndFrame();
    EXPECT_LE(cache.Bytes(), cache.Budget());
    // At this point a was last used in the first frame, b in the second and c in the third.
    // Dropping a alone brings 3 MiB down to 2, within the budget, so b and c stay.
    EXPECT_EQ(cache.HeldSize(a.file), TextureSize{}) << "the one unused for longest goes";
    EXPECT_EQ(cache.HeldSize(b.file), (TextureSize{512, 512}));
    EXPECT_EQ(cache.HeldSize(c.file), (TextureSize{512, 512}));
    EXPECT_EQ(cache.Decodes(), 3);

    // Drawn again, it is decoded again, and the next oldest makes room.
    SDL_Texture* again = cache.Texture(a, full);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(SizeOf(again), (TextureSize{512, 512}));
    EXPECT_EQ(cache.Decodes(), 4);
    cache.EndFrame();
    // Now a is from this frame and c from the one before, which leaves b as the oldest.
    EXPECT_EQ(cache.HeldSize(b.file), TextureSize{});
    EXPECT_LE(cache.Bytes(), cache.Budget());

    // A frame that needs more than the budget keeps all it drew.
    for (const Picture* p : {&a, &b, &c}) ASSERT_NE(cache.Texture(*p, full), nullptr);
    cache.EndFrame();
    EXPECT_EQ(cache.Bytes(), 3 * kMiB);
    EXPECT_EQ(cache.TextureCount(), 3);
}

TEST_F(PictureCacheTest, DecodesAtTheDrawnSizeAndAgainOnlyWhenDrawnLarger) {
    const Picture wide = Write("wide", 1024, 512, 4);
    PictureCache cache(software);
    // 256 x 128 is exactly a quarter of each native side, the smallest copy DecodeSize allows for
    // this picture.
    EXPECT_EQ(SizeOf(cache.Texture(wide, {256, 128})), (TextureSize{256, 128}));
    EXPECT_EQ(cache.Bytes(), 256u * 128u * 4u);
    // Drawn smaller still: the texture it has does.
    EXPECT_EQ(SizeOf(cache.Texture(wide, {200, 100})), (TextureSize{256, 128}));
    EXPECT_EQ(cache.Decodes(), 1);

    // A picture growing on the screen a pixel a frame is decoded at twice
    // the size each time it outgrows its texture, not at every frame.
    for (int width = 257; width <= 1024; ++width) {
        SDL_Texture* texture = cache.Texture(wide, {static_cast<float>(width), width / 2.0f});
        ASSERT_NE(texture, nullptr);
        const TextureSize held = SizeOf(texture);
        ASSERT_GE(held.width, width);
        // The draw asks for width / 2.0f but this check divides whole numbers: at width 257 the
        // draw is 128.5 high and 128 is enough to pass.
        ASSERT_GE(held.height, width / 2);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.HeldSize(wide.file), (TextureSize{1024, 512}));
    // One decode at 256 wide, then at most two more: doubling takes it to 512 and then to 1024,
    // its native width, beyond which it cannot grow.
    EXPECT_LE(cache.Decodes(), 3);
    EXPECT_EQ(cache.Bytes(), 1024u * 512u * 4u) << "the old texture's bytes are given back";
}

// Drawn a little smaller than its own size, or larger, a picture is held at
// that size and copied pixel for pixel; the copy must give the very pixels
// the renderer gives stretching the whole picture, or the game would look
// different wherever the faster draw is taken.
TEST_F(PictureCacheTest, APictureHeldAtItsDrawnSizeDrawsAsTheWholeOneStretched) {
    const Picture art = Write("art", 600, 400, 5);
    for (const TextureSize size : {TextureSize{576, 384}, TextureSize{600, 460}, TextureSize{620, 450}}) {
        const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height);
        const SDL_Rect drawn{13, 7, size.width, size.height};
        const auto drawOnto = [&](SDL_Surface* target, auto&& texture) {
            SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 20, 40, 80, 255));
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
            SDL_Texture* t = texture(r);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            SDL_SetTextureColorMod(t, 200, 230, 255);
            // As the game draws: two triangles.
            const SDL_Color white{255, 255, 255, 255};
            const float x0 = static_cast<float>(drawn.x);
            const float y0 = static_cast<float>(drawn.y);
            const float x1 = x0 + static_cast<float>(drawn.w);
            const float y1 = y0 + static_cast<float>(drawn.h);
            const std::array<SDL_Vertex, 4> corners{SDL_Vertex{{x0, y0}, white, {0, 0}}, SDL_Vertex{{x1, y0}, white, {1, 0}},
                                                    SDL_Vertex{{x1, y1}, white, {1, 1}}, SDL_Vertex{{x0, y1}, white, {0, 1}}};
            const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(r, t, corners.data(), 4, indices.data(), 6);
            return r;
        };
        SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* copied = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* whole = nullptr;
        SDL_Renderer* a = drawOnto(stretched, [&](SDL_Renderer* r) {
            SDL_Surface* file = IMG_Load(art.file.c_str());
            whole = SDL_CreateTextureFromSurface(r, file);
            SDL_FreeSurface(file);
            return whole;
        });
        std::unique_ptr<PictureCache> cache;
        SDL_Renderer* b = drawOnto(copied, [&](SDL_Renderer* r) {
            cache = std::make_unique<PictureCache>(r);
            SDL_Texture* t = cache->Texture(art, {static_cast<float>(size.width), static_cast<float>(size.height)});
            EXPECT_EQ(SizeOf(t), size) << what;
            return t;
        });
        EXPECT_TRUE(SamePixels(*stretched, *copied)) << what;
        cache.reset();
        SDL_DestroyTexture(whole);
        SDL_DestroyRenderer(a);
        SDL_DestroyRenderer(b);
        SDL_FreeSurface(stretched);
        SDL_FreeSurface(copied);
    }
}

// Only a draw the renderer copies as it is gets such a copy: any other is
// served by the whole picture, as it was before.
TEST_F(PictureCacheTest, APictureTurnedMovedToAnotherSizeOrOffAPixelKeepsItsOwnSize) {
    const Picture art = Write("art", 600, 400, 6);
    struct Case {
        const char* what;
        Vec2 first;
        bool square;
        Vec2 then;  // 0 x 0: not drawn again
        TextureSize held;
    };
    const std::vector<Case> cases{
        {"upright, whole pixels", {576, 384}, true, {0, 0}, {576, 384}},
        {"turned or drawn in part", {576, 384}, false, {0, 0}, {600, 400}},
        {"over a fraction of a pixel", {576.5f, 384}, true, {0, 0}, {600, 400}},
        {"then drawn smaller still", {576, 384}, true, {570, 380}, {600, 400}},
        {"then at the same size", {576, 384}, true, {576, 384}, {576, 384}},
        {"larger, whole pixels", {620, 450}, true, {0, 0}, {620, 450}},
        {"larger, turned", {620, 450}, false, {0, 0}, {600, 400}},
        {"larger, over a fraction of a pixel", {620.5f, 450}, true, {0, 0}, {600, 400}},
        {"more than twice as tall", {600, 801}, true, {0, 0}, {600, 400}},
        {"wider but not as tall", {620, 390}, true, {0, 0}, {600, 390}},
        {"larger, then at its own size", {620, 450}, true, {600, 400}, {600, 400}},
    };
    for (const Case& c : cases) {
        PictureCache cache(software);
        ASSERT_NE(cache.Texture(art, c.first, c.square), nullptr) << c.what;
        if (c.then.x > 0) {
            ASSERT_NE(cache.Texture(art, c.then), nullptr) << c.what;
        }
        cache.EndFrame();
        EXPECT_EQ(cache.HeldSize(art.file), c.held) << c.what;
    }
}

// The same picture drawn at two sizes in every frame (a panel used twice)
// must not have a copy made for each in turn, frame after frame; drawn at
// one size a frame, it keeps getting the copy for that size.
TEST_F(PictureCacheTest, APictureDrawnAtTwoSizesInAFrameIsNotDecodedAtEveryFrame) {
    const Picture art = Write("art", 600, 400, 7);
    for (const Vec2 other : {Vec2{300, 200}, Vec2{580, 390}}) {
        PictureCache cache(software);
        for (int frame = 0; frame < 4; ++frame) {
            ASSERT_NE(cache.Texture(art, {620, 450}), nullptr);
            ASSERT_NE(cache.Texture(art, other), nullptr);
            cache.EndFrame();
        }
        EXPECT_LE(cache.Decodes(), 2) << other.x;
        EXPECT_EQ(cache.HeldSize(art.file), (TextureSize{600, 400})) << other.x;
        // Drawn at one size again (the other use is gone), it gets its copy.
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_NE(cache.Texture(art, {620, 450}), nullptr);
            cache.EndFrame();
        }
        EXPECT_EQ(cache.HeldSize(art.file), (TextureSize{620, 450})) << other.x;
    }
    // One size a frame, changing from frame to frame (a panel opening, then
    // at rest): no copy for the whole sizes it passes while it changes (each
    // would be right for one frame, and decoded for it), the copy for the
    // size it rests at from its second frame there.
    PictureCache cache(software);
    for (const Vec2 size : {Vec2{610, 440}, Vec2{615.5f, 445.5f}, Vec2{618, 448}, Vec2{620, 450}}) {
        ASSERT_NE(cache.Texture(art, size), nullptr);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.HeldSize(art.file), (TextureSize{600, 400})) << "a copy while it grows";
    ASSERT_NE(cache.Texture(art, {620, 450}), nullptr);
    cache.EndFrame();
    EXPECT_EQ(cache.HeldSize(art.file), (TextureSize{620, 450}));
    EXPECT_EQ(cache.Decodes(), 3) << "the first size's copy, its own size, the copy it rests at";
}

TEST_F(PictureCacheTest, APictureThatCannotBeReadIsReportedOnceAndDrawsNothing) {
    const Picture good = Write("good", 64, 64, 5);
    const std::string damaged = (folder / "damaged.png").string();
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the cache opens the file.
    std::ofstream(damaged) << "not a picture at all";
    const Picture broken{"broken", damaged, 64, 64};
    const Picture missing{"missing", (folder / "missing.png").string(), 64, 64};

    PictureCache cache(software, 0);  // every picture unused in a frame goes
    std::vector<std::string> problems;
    cache.report = [&problems](const std::string& problem) { problems.push_back(problem); };
    // The good picture is used in every frame and so survives a budget of 0. Three frames should
    // give one attempt for each of the three pictures; if failures were forgotten, the two bad
    // files would be read and reported again in the second and third.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(cache.Texture(broken, {64, 64}), nullptr);
        EXPECT_EQ(cache.Texture(missing, {64, 64}), nullptr);
        EXPECT_NE(cache.Texture(good, {64, 64}), nullptr);
        cache.EndFrame();
    }
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"broken\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("\"missing\""), std::string::npos) << problems[1];
    EXPECT_EQ(cache.Decodes(), 3) << "a failed picture is not read again at every frame";
}

TEST_F(PictureCacheTest, PicturesDecodedOnWorkersHaveTheSamePixelsAsDecodedInTurn) {
    std::vector<DecodeJob> jobs;
    for (int i = 0; i < 12; ++i) {
        const Picture p = Write("p" + std::to_string(i), 300 + 37 * i, 260 + 11 * i, i);
        // Every other one scaled down on the way.
        const TextureSize size = i % 2 ? DecodeSize({p.width, p.height}, {p.width / 3.0f, p.height / 2.0f})
                                       : TextureSize{p.width, p.height};
        jobs.push_back({p.file, size});
    }
    // A panel: a see-through rim, an opaque middle.
    std::vector<std::uint32_t> panel(400 * 300, Argb(0, 0, 0, 0));
    for (int y = 30; y < 270; ++y) {
        for (int x = 20; x < 380; ++x) panel[static_cast<std::size_t>(y * 400 + x)] = Argb(x < 40 ? 128 : 255, 9, 8, 7);
    }
    SDL_Surface* panelSurface = MakeSurface(400, 300, panel);
    const std::string panelFile = (folder / "panel.png").string();
    ASSERT_EQ(IMG_SavePNG(panelSurface, panelFile.c_str()), 0);
    SDL_FreeSurface(panelSurface);
    jobs.push_back({panelFile, {400, 300}});
    const std::string damaged = (folder / "damaged.png").string();
    std::ofstream(damaged) << "not a picture";
    jobs.push_back({damaged, {64, 64}});

    PictureDecoder decoder(jobs, 4);
    for (const DecodeJob& job : jobs) {
        std::string inTurnError;
        SDL_Surface* inTurn = DecodePicture(job.file, job.size, inTurnError);
        std::string error;
        PictureShape shape;
        SDL_Surface* ahead = decoder.Take(job.file, job.size, error, &shape);
        if (job.file == damaged) {
            EXPECT_EQ(ahead, nullptr);
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_NE(ahead, nullptr) << job.file << ": " << error;
        ASSERT_NE(inTurn, nullptr) << inTurnError;
        EXPECT_TRUE(SamePixels(*ahead, *inTurn)) << job.file;
        // Its shape was read on the worker, as the cache would read it.
        const PictureShape expected = ShapeOf(inTurn);
        EXPECT_EQ(shape.opaque, expected.opaque) << job.file;
        ASSERT_EQ(shape.inside.has_value(), expected.inside.has_value()) << job.file;
        if (shape.inside) {
            EXPECT_TRUE(SDL_RectEquals(&*shape.inside, &*expected.inside)) << job.file;
        }
        ASSERT_EQ(shape.visible.has_value(), expected.visible.has_value()) << job.file;
        if (shape.visible) {
            EXPECT_EQ(shape.visible->size(), expected.visible->size()) << job.file;
        }
        if (job.file == panelFile) {
            ASSERT_TRUE(shape.inside.has_value());
            const SDL_Rect middle{40, 30, 320, 240};
            EXPECT_TRUE(SDL_RectEquals(&*shape.inside, &middle));
            ASSERT_TRUE(shape.visible.has_value());
        }
        SDL_FreeSurface(ahead);
        SDL_FreeSurface(inTurn);
        std::string unused;
        EXPECT_EQ(decoder.Take(job.file, job.size, unused), nullptr) << "handed over once";
    }
}

TEST_F(PictureCacheTest, APictureScaledAsItIsReadHasThePixelsOfTheWholeOneScaledDown) {
    const Picture withAlpha = Write("alpha", 700, 500, 3);
    // Without alpha (RGB in the file), for the reader's own conversion.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 640, 400, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < rgb->h; ++y) {
        auto* row = static_cast<std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        // x counts bytes here, three to a pixel, so the red, green and blue of one pixel differ by
        // steps of 13 and a swapped channel would show.
        for (int x = 0; x < rgb->w * 3; ++x) row[x] = static_cast<std::uint8_t>((x * 13 + y * 7) % 256);
    }
    const std::string rgbFile = (folder / "rgb.png").string();
    ASSERT_EQ(IMG_SavePNG(rgb, rgbFile.c_str()), 0);
    SDL_FreeSurface(rgb);

    for (const auto& [file, native] : {std::pair{withAlpha.file, TextureSize{700, 500}},
                                       std::pair{rgbFile, TextureSize{640, 400}}}) {
        // Different factors for the two sides, with a fraction in one: 700 x 500 becomes 234 x
        // 200, as 233.3 is rounded up, and the source columns are shared unevenly between the new
        // ones.
        const TextureSize small = DecodeSize(native, {native.width / 3.0f, native.height / 2.5f});
        // If the size did not shrink, both ways would return the whole picture and the comparison
        // would prove nothing.
        ASSERT_LT(small.width, native.width);
        std::string error;
        SDL_Surface* whole = DecodePicture(file, native, error);
        ASSERT_NE(whole, nullptr) << error;
        SDL_Surface* expected = ScaleDown(*whole, small);
        SDL_Surface* read = DecodePicture(file, small, error);
        ASSERT_NE(read, nullptr) << error;
        EXPECT_TRUE(SamePixels(*read, *expected)) << file;
        for (SDL_Surface* s : {whole, expected, read}) SDL_FreeSurface(s);
    }
}

TEST_F(PictureCacheTest, ADecodedPictureServesADrawingNoLargerThanForeseen) {
    const Picture p = Write("foreseen", 800, 600, 9);
    std::string error;
    {
        // A decoder of its own, in its own scope: the picture refused here is never taken, and the
        // next check starts with a fresh one.
        PictureDecoder decoder({{p.file, {400, 300}}}, 1);
        EXPECT_EQ(decoder.Take(p.file, {401, 300}, error), nullptr) << "drawn larger: decoded anew";
    }
    PictureDecoder decoder({{p.file, {400, 300}}}, 1);
    SDL_Surface* smaller = decoder.Take(p.file, {380, 285}, error);
    ASSERT_NE(smaller, nullptr) << error;
    // The surface comes at its decoded size, not cut down to 380 x 285; the remaining shrinking is
    // left to the draw.
    EXPECT_EQ(smaller->w, 400);
    SDL_FreeSurface(smaller);
}

TEST_F(PictureCacheTest, TheCacheTakesWhatWasDecodedAheadInsteadOfReadingTheFile) {
    const Picture big = Write("big", 800, 600, 7);
    const TextureSize size = DecodeSize({800, 600}, {400, 300});
    PictureDecoder decoder({{big.file, size}}, 1);
    PictureCache cache(software);
    // The cache borrows the decoder. Declared after it, the cache is destroyed first, so the
    // pointer stays valid for as long as the cache lives.
    cache.UseDecoder(&decoder);
    EXPECT_EQ(SizeOf(cache.Texture(big, {400, 300})), size);
    // Decodes counts the files the cache reads itself, not pictures a worker had ready.
    EXPECT_EQ(cache.Decodes(), 0);
    cache.UseDecoder(nullptr);
}

TEST_F(PictureCacheTest, AFrameThatLacksSeveralPicturesHasThemDecodedSideBySide) {
    std::vector<Picture> pictures;
    for (int i = 0; i < 4; ++i) pictures.push_back(Write("s" + std::to_string(i), 400, 300, i));
    PictureCache cache(software);
    int asked = 0;
    std::vector<DecodeJob> shown;
    cache.onScreen = [&] {
        ++asked;
        return shown;
    };
    // Told before the new screen's pictures come, to make room for them.
    int warned = 0;
    cache.beforeNewPictures = [&] {
        EXPECT_EQ(cache.Decodes(), 0) << "told after a picture was decoded";
        ++warned;
    };
    // A new screen of three pictures, one of them scaled down.
    shown = {{pictures[0].file, {400, 300}}, {pictures[1].file, {400, 300}}, {pictures[2].file, {100, 75}}};
    ASSERT_NE(cache.Texture(pictures[0], {400, 300}), nullptr);
    ASSERT_NE(cache.Texture(pictures[1], {400, 300}), nullptr);
    EXPECT_EQ(SizeOf(cache.Texture(pictures[2], {100, 75})), (TextureSize{100, 75}));
    cache.EndFrame();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(warned, 1);
    EXPECT_EQ(cache.Decodes(), 0) << "all three came from the workers";

    // Next frame: one more picture, the others held: it is decoded in turn.
    shown.push_back({pictures[3].file, {400, 300}});
    ASSERT_NE(cache.Texture(pictures[3], {400, 300}), nullptr);
    cache.EndFrame();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(warned, 1) << "one picture is no new screen";
    EXPECT_EQ(cache.Decodes(), 1);
}

TEST_F(PictureCacheTest, ANewScreenMakesRoomForItsPicturesBeforeTheyAreDecoded) {
    // 512 x 512 pictures take a mebibyte each; the budget holds two and a half.
    std::vector<Picture> p;
    for (int i = 0; i < 6; ++i) p.push_back(Write("n" + std::to_string(i), 512, 512, i));
    PictureCache cache(software, 5 * kMiB / 2);
    const Vec2 full{512, 512};
    std::vector<DecodeJob> shown;
    cache.onScreen = [&] { return shown; };
    auto job = [&](int i) { return DecodeJob{p[static_cast<std::size_t>(i)].file, {512, 512}}; };
    ASSERT_NE(cache.Texture(p[0], full), nullptr);
    ASSERT_NE(cache.Texture(p[1], full), nullptr);
    cache.EndFrame();

    // A screen of 1, 2 and 3: the frame's end would drop 0 to keep the
    // budget, so it goes before 2 and 3 are decoded; 1, still to be drawn,
    // stays.
    shown = {job(1), job(2), job(3)};
    ASSERT_NE(cache.Texture(p[2], full), nullptr);
    EXPECT_EQ(cache.HeldSize(p[0].file), TextureSize{});
    EXPECT_EQ(cache.HeldSize(p[1].file), (TextureSize{512, 512}));
    EXPECT_EQ(cache.Bytes(), 2 * kMiB);
    ASSERT_NE(cache.Texture(p[1], full), nullptr);
    ASSERT_NE(cache.Texture(p[3], full), nullptr);
    cache.EndFrame();
    EXPECT_EQ(cache.Bytes(), 3 * kMiB) << "a frame keeps all it drew";

    // What the frame has drawn before it lacks the new pictures stays too.
    shown = {job(4), job(5)};
    ASSERT_NE(cache.Texture(p[3], full), nullptr);
    ASSERT_NE(cache.Texture(p[4], full), nullptr);
    EXPECT_EQ(cache.HeldSize(p[1].file), TextureSize{});
    EXPECT_EQ(cache.HeldSize(p[2].file), TextureSize{});
    EXPECT_EQ(cache.HeldSize(p[3].file), (TextureSize{512, 512}));
    ASSERT_NE(cache.Texture(p[5], full), nullptr);
    cache.EndFrame();
    EXPECT_EQ(cache.Bytes(), 3 * kMiB);
    EXPECT_EQ(cache.Decodes(), 2) << "the rest came from the workers, none decoded twice";
}

// A large picture held at its own size goes straight from its file into its
// texture, never held whole on the way: an opaque one (a background) and
// one that is see-through at its edges (a vignette, a panel's window) alike.
// The pixels are those of the picture decoded whole, and so is the shape
// read on the way: the opaque middle and the parts that show, by which the
// renderer leaves out what it hides and what is clear.
TEST_F(PictureCacheTest, ALargePictureIsReadStraightIntoItsTexture) {
    constexpr int kW = 1100;
    constexpr int kH = 960;
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(art, nullptr);
    for (int y = 0; y < kH; ++y) {
        auto* row = static_cast<std::uint8_t*>(art->pixels) + y * art->pitch;
        for (int x = 0; x < kW; ++x) {
            row[x * 3] = static_cast<std::uint8_t>(x * 7 + y);
            row[x * 3 + 1] = static_cast<std::uint8_t>(y * 3);
            row[x * 3 + 2] = static_cast<std::uint8_t>(x ^ y);
        }
    }
    const std::string file = (folder / "opaque.png").string();
    ASSERT_EQ(IMG_SavePNG(art, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(art);
    const Picture opaque{"opaque", file, kW, kH};
    // Clear around an oval, fading in towards its middle, opaque inside a
    // box in it, and clear in a hole to one side.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kW * kH));
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const double dx = (x - kW / 2.0) / (kW / 2.0);
            const double dy = (y - kH / 2.0) / (kH / 2.0);
            const double r = std::sqrt(dx * dx + dy * dy);
            int alpha = r >= 0.95 ? 0 : r <= 0.6 ? 255 : static_cast<int>((0.95 - r) / 0.35 * 255);
            if (std::hypot(dx - 0.45, dy) < 0.2) alpha = 0;
            pixels[static_cast<std::size_t>(y * kW + x)] = Argb(alpha, (x * 3) % 256, (y * 7) % 256, (x + y) % 256);
        }
    }
    SDL_Surface* oval = MakeSurface(kW, kH, pixels);
    const std::string ovalFile = (folder / "oval.png").string();
    ASSERT_EQ(IMG_SavePNG(oval, ovalFile.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(oval);
    const Picture seeThrough{"see_through", ovalFile, kW, kH};

    // Only at its own size, only a large one.
    const Picture small = Write("small", 200, 100, 5);
    EXPECT_TRUE(ReadableIntoTexture(opaque.file, {kW, kH}));
    EXPECT_TRUE(ReadableIntoTexture(seeThrough.file, {kW, kH}));
    EXPECT_FALSE(ReadableIntoTexture(opaque.file, {kW / 2, kH / 2}));
    EXPECT_FALSE(ReadableIntoTexture(small.file, {200, 100}));
    EXPECT_FALSE(ReadableIntoTexture((folder / "missing.png").string(), {kW, kH}));

    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    {
        PictureCache cache(target);
        // A new screen of both and two others: the workers get the other two.
        const Picture other = Write("other", 300, 200, 6);
        cache.onScreen = [&] {
            return std::vector<DecodeJob>{{opaque.file, {kW, kH}},
                                          {seeThrough.file, {kW, kH}},
                                          {small.file, {200, 100}},
                                          {other.file, {300, 200}}};
        };
        SDL_Texture* texture = cache.Texture(opaque, {kW, kH});
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(IsOpaque(texture));
        SDL_Texture* clearAround = cache.Texture(seeThrough, {kW, kH});
        ASSERT_NE(clearAround, nullptr);
        EXPECT_FALSE(IsOpaque(clearAround));
        ASSERT_NE(cache.Texture(small, {200, 100}), nullptr);
        ASSERT_NE(cache.Texture(other, {300, 200}), nullptr);
        EXPECT_EQ(cache.Decodes(), 2) << "the large ones read here, the others on the workers";
        EXPECT_EQ(cache.Bytes(), static_cast<std::size_t>(2 * kW * kH + 200 * 100 + 300 * 200) * 4u);

        for (const Picture* picture : {&opaque, &seeThrough}) {
            SDL_Texture* read = picture == &opaque ? texture : clearAround;
            SDL_SetTextureBlendMode(read, SDL_BLENDMODE_NONE);
            ASSERT_EQ(SDL_RenderCopy(target, read, nullptr, nullptr), 0) << SDL_GetError();
            SDL_RenderPresent(target);
            std::string error;
            SDL_Surface* whole = DecodePicture(picture->file, {kW, kH}, error);
            ASSERT_NE(whole, nullptr) << error;
            EXPECT_TRUE(SamePixels(*screen, *whole)) << picture->name;
            if (picture == &seeThrough) {
                const PictureShape shape = ShapeOf(whole);
                ASSERT_TRUE(shape.inside.has_value());
                ASSERT_TRUE(shape.visible.has_value());
                ASSERT_GT(shape.visible->size(), 16u) << "cut around its oval and its hole";
                EXPECT_LT(shape.inside->w, kW * 45 / 100) << "short of the hole";
                ASSERT_NE(cache.OpaqueInside(read), nullptr);
                EXPECT_TRUE(SDL_RectEquals(cache.OpaqueInside(read), &*shape.inside));
                ASSERT_NE(cache.VisibleParts(read), nullptr);
                const std::vector<SDL_Rect>& parts = *cache.VisibleParts(read);
                ASSERT_EQ(parts.size(), shape.visible->size());
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    EXPECT_TRUE(SDL_RectEquals(&parts[i], &(*shape.visible)[i])) << "part " << i;
                }
            }
            SDL_FreeSurface(whole);
        }
        cache.EndFrame();
    }
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(screen);
}

TEST(PicturesOnScreenTest, ShownPicturesOnceEachAtTheLargestSizeTheyAreDrawn) {
    MemoryStore store;
    Engine engine{"", EngineServices{&store, nullptr, nullptr, nullptr, 1}};
    const Picture sky{"sky", "/art/sky.png", 1920, 1080};
    const Picture card{"card", "/art/card.png", 900, 1000};
    const Picture panel{"panel", "/art/panel.png", 1100, 860};
    auto add = [](Object& parent, const Picture* picture, Vec2 size, Vec2 scale) {
        Object* o = parent.CreateChild(picture->name);
        o->size = size;
        o->scale = scale;
        o->AddImage().picture = picture;
        return o;
    };
    add(engine.Root(), &sky, {1920, 1080}, {1, 1});
    Object* group = engine.Root().CreateChild("Cards");
    group->scale = {0.5f, 0.5f};
    add(*group, &card, {900, 1000}, {0.5f, 0.5f});  // 225 x 250 on the canvas
    add(*group, &card, {900, 1000}, {0.8f, 0.8f});  // 360 x 400
    add(engine.Root(), &panel, {1100, 860}, {1, 1})->SetActive(false);
    // Faded out: by its group, and by its own tint.
    const Picture badge{"badge", "/art/badge.png", 300, 300};
    const Picture ribbon{"ribbon", "/art/ribbon.png", 200, 100};
    Object* hidden = engine.Root().CreateChild("Hidden");
    hidden->AddOpacityGroup().alpha = 0.0f;
    add(*hidden, &badge, {300, 300}, {1, 1});
    add(engine.Root(), &ribbon, {200, 100}, {1, 1})->GetImage()->tint.a = 0.0f;

    const std::vector<DecodeJob> jobs = PicturesOnScreen(engine.Root(), FadedOut::LeftOut);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].file, sky.file);  // the largest first
    EXPECT_EQ(jobs[0].size, (TextureSize{1920, 1080}));
    EXPECT_EQ(jobs[1].file, card.file);
    EXPECT_EQ(jobs[1].size, (TextureSize{360, 400}));

    // Before the first step, what is faded out may be about to fade in.
    const std::vector<DecodeJob> ahead = PicturesOnScreen(engine.Root(), FadedOut::Wanted);
    ASSERT_EQ(ahead.size(), 4u);
    EXPECT_EQ(ahead[2].file, badge.file);
    EXPECT_EQ(ahead[3].file, ribbon.file);
}

}  // namespace
}  // namespace wd
