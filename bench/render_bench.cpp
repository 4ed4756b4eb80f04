// What a frame costs to draw on a 1920x1080 canvas, screen by screen, with
// SDL's software renderer (Render/) and through OpenGL on a hidden window
// of SDL's offscreen driver (RenderGL/: on a machine without a GPU, Mesa's
// software rasterizer on one rasterizer thread, as a laptop without a
// working GPU driver draws the window): the CPU time of a frame (of the
// whole process through GL, whose rasterizer has threads of its own) as a
// ratio to a frame
// of one full-screen picture, drawn in turn with it in the same run (this
// machine is shared and noisy: only ratios measured side by side mean
// anything), and the pixels painted, in screens.
//
//   build/bench/wd_bench --benchmark_filter=Render --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true   (one line)
//
// Counters, per frame: x_floor (this screen's CPU over the one-picture
// frame's), cpu_ms and floor_ms, game_pct (the game's own frame as a share
// of the drawing), painted, blended and cached (pixels, in screens: what
// reached the canvas, the part of it mixed with what was under it, and what
// was drawn into cached pictures instead), and shown (the share of frames
// drawn and presented: as in the window, a frame that would draw what the
// window shows already is not).
//
// With WD_MAIN=1 (and, say, LP_NUM_THREADS=4), cpu_ms through GL is the
// drawing thread's own time: what the window's main thread spends on a
// frame while the rasterizer's threads paint it.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app/renderer.h"
#include "app/screen_tour.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kScreen = static_cast<double>(kWidth) * kHeight;
constexpr double kFrame = 1.0 / 60.0;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Canvas {
    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) software = SDL_CreateSoftwareRenderer(surface);
    }
    ~Canvas() {
        if (software) SDL_DestroyRenderer(software);
        if (surface) SDL_FreeSurface(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Surface* surface = nullptr;
    SDL_Renderer* software = nullptr;
};

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A hidden 1920x1080 window of SDL's offscreen video driver drawn through
// OpenGL: on a machine without a GPU, Mesa's software rasterizer, held to
// one rasterizer thread (LP_NUM_THREADS=1 unless already set), as the
// window of a laptop without a working GPU driver draws.
struct GlCanvas {
    GlCanvas() {
        setenv("LP_NUM_THREADS", "1", 0);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    ~GlCanvas() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GlCanvas(const GlCanvas&) = delete;
    GlCanvas& operator=(const GlCanvas&) = delete;
    // Waits until the frame's pixels are all drawn.
    void Present() const {
        SDL_RenderPresent(renderer);
        if (finish) finish();
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    void (*finish)() = nullptr;
};

// One screen of the game, frame after frame on the virtual clock, and in
// turn with each of its frames a frame of the one full-screen picture.
void RenderScreen(benchmark::State& state, const wd::TourScreen& screen, bool gl) {
    Canvas canvas;
    std::unique_ptr<GlCanvas> glCanvas;
    if (gl) glCanvas = std::make_unique<GlCanvas>();
    SDL_Renderer* target = gl ? glCanvas->renderer : canvas.software;
    if (!target) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    auto present = [&] {
        if (gl)
            glCanvas->Present();
        else
            SDL_RenderPresent(canvas.software);
    };
    auto seconds = gl && !getenv("WD_MAIN") ? ProcessSeconds : ThreadSeconds;
    wd::SceneOptions options;
    options.dataDir = WD_BENCH_DATA_DIR;
    std::string error;
    std::unique_ptr<wd::SceneHost> host = wd::OpenTourScreen(screen, options, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    wd::Engine& engine = host->Scene().GetEngine();
    const wd::Picture* sky = engine.Media().FindPicture("backgrounds/night_sky");
    if (!sky) {
        state.SkipWithError("no backgrounds/night_sky picture");
        return;
    }
    // The floor: a scene of nothing but that picture over the canvas.
    wd::MemoryStore floorStore;
    wd::Engine floorScene{"", wd::EngineServices{&floorStore, nullptr, nullptr, nullptr, 1}};
    wd::Object* picture = floorScene.Root().CreateChild("Picture");
    picture->size = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    picture->AddImage().picture = sky;

    wd::Renderer renderer(target);
    wd::Renderer floorRenderer(target);
    renderer.report = floorRenderer.report = [](const std::string&) {};
    // As the window draws: a frame that changes nothing is neither drawn nor
    // presented. The floor is drawn every frame.
    renderer.KeepUnchangedFrames(true);
    // Pictures and texts are loaded before timing starts.
    for (int i = 0; i < 3; ++i) {
        host->Frame(kFrame);
        renderer.DrawWithAdvert(engine);
        present();
        floorRenderer.Draw(floorScene.Root());
        present();
    }

    double drawing = 0.0;
    double floor = 0.0;
    double game = 0.0;
    double painted = 0.0;
    double blended = 0.0;
    double cached = 0.0;
    double shown = 0.0;
    double draws = 0.0;
    for (auto _ : state) {
        double t0 = seconds();
        floorRenderer.Draw(floorScene.Root());
        present();
        double t1 = seconds();
        floor += t1 - t0;

        t0 = ThreadSeconds();
        host->Frame(kFrame);
        t1 = ThreadSeconds();
        game += t1 - t0;

        t0 = seconds();
        renderer.DrawWithAdvert(engine);
        if (!renderer.LastFrame().unchanged) present();
        t1 = seconds();
        drawing += t1 - t0;

        const wd::FrameStats& stats = renderer.LastFrame();
        painted += static_cast<double>(stats.paintedPixels);
        blended += static_cast<double>(stats.blendedPixels);
        cached += static_cast<double>(stats.cachePixels);
        draws += stats.draws;
        if (!stats.unchanged) ++shown;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["x_floor"] = floor > 0 ? drawing / floor : 0.0;
    state.counters["cpu_ms"] = drawing / frames * 1e3;
    state.counters["floor_ms"] = floor / frames * 1e3;
    state.counters["game_pct"] = drawing > 0 ? game / drawing * 100.0 : 0.0;
    state.counters["painted"] = painted / frames / kScreen;
    state.counters["blended"] = blended / frames / kScreen;
    state.counters["cached"] = cached / frames / kScreen;
    state.counters["shown"] = shown / frames;
    // Draw calls sent a frame: a software GL driver's memory grows with them.
    state.counters["draws"] = draws / frames;
}

// Frames of each screen a run draws: five seconds of it on the virtual
// clock. A clip plays on as the frames go, and later in the falling star
// come its burst and the reveal, which cost some three times its first
// seconds: a run that chose its own number of frames (as many as fit in a
// second) went further into the clip the cheaper its first frames were, and
// a build that drew them faster measured slower.
constexpr benchmark::IterationCount kFrames = 300;

const bool registered = [] {
    for (const wd::TourScreen& screen : wd::TourScreens()) {
        benchmark::RegisterBenchmark(("Render/" + screen.name).c_str(),
                                     [&screen](benchmark::State& state) { RenderScreen(state, screen, false); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kFrames);
        benchmark::RegisterBenchmark(("RenderGL/" + screen.name).c_str(),
                                     [&screen](benchmark::State& state) { RenderScreen(state, screen, true); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kFrames);
    }
    return true;
}();

}  // namespace
