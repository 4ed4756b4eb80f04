#include "app/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <memory>

#include "app/input.h"
#include "app/renderer.h"

namespace wd {

namespace {

constexpr int kCanvasWidth = 1920;
constexpr int kCanvasHeight = 1080;
constexpr double kFrameSeconds = 1.0 / 60.0;
// A frame after a long stall (a dragged window, a debugger) moves the game
// on by this much at most.
constexpr double kLongestFrame = 0.1;

// SIGINT and SIGTERM only raise this flag; the frame loop sees it and
// closes the game as if the window had been closed. A signal handler can
// reach nothing but a global, so this is the one in the program.
std::atomic<bool> quitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnQuitSignal(int) { quitSignalled.store(true); }

// Installs the quit handlers for the life of the window, then puts the
// previous ones back.
class QuitSignals {
public:
    QuitSignals() {
        quitSignalled.store(false);
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~QuitSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// The video subsystem for the life of the window.
class VideoSubsystem {
public:
    VideoSubsystem() {
        // Our own handlers turn SIGINT/SIGTERM into a clean close.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ready_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~VideoSubsystem() {
        if (ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    bool Ready() const { return ready_; }

private:
    bool ready_ = false;
};

// A 16:9 window that takes most of the desktop without covering it.
void StartSize(int& width, int& height) {
    width = 1280;
    height = 720;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return;
    const int fitWidth = std::min(mode.w * 4 / 5, mode.h * 4 / 5 * 16 / 9);
    width = std::clamp(fitWidth, 960, kCanvasWidth);
    height = width * 9 / 16;
}

// Keeps the engine paused while the window is minimised or out of focus.
class PauseTracker {
public:
    void Minimised(bool value) { minimised_ = value; }
    void Focused(bool value) { focused_ = value; }
    bool Hidden() const { return minimised_; }

    void Apply(Engine& engine) const {
        const bool wanted = minimised_ || !focused_;
        if (wanted && !engine.Paused()) engine.NotifyPause();
        if (!wanted && engine.Paused()) engine.NotifyResume();
    }

private:
    bool minimised_ = false;
    bool focused_ = true;  // no window manager may never say so
};

Vec2 LogicalMouse(SDL_Renderer* renderer) {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    float lx = 0;
    float ly = 0;
    SDL_RenderWindowToLogical(renderer, x, y, &lx, &ly);
    return {lx, ly};
}

}  // namespace

int RunWindow(SceneHost& host, const WindowSettings& settings, std::string& error) {
    VideoSubsystem video;
    if (!video.Ready()) {
        error = std::string("cannot open a window: ") + SDL_GetError() +
                " (without a display, try --screenshot or --console)";
        return 1;
    }
    // Without a desktop SDL falls back to drivers that draw nowhere; a game
    // nobody can see would run on unnoticed, so say so instead. A driver the
    // player asked for by name is taken as wanted.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (requested == nullptr || *requested == '\0') &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
         SDL_strcmp(driver, "evdev") == 0)) {
        error = std::string("cannot open a window: there is no display (the \"") + driver +
                "\" video driver was the only one left); without a display, try --screenshot or --console";
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    int width = 0;
    int height = 0;
    StartSize(width, height);
    std::unique_ptr<SDL_Window, WindowDeleter> window(
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return 1;
    }
    SDL_SetWindowMinimumSize(window.get(), 480, 270);
    if (!settings.iconFile.empty()) {
        if (SDL_Surface* icon = IMG_Load(settings.iconFile.c_str())) {
            SDL_SetWindowIcon(window.get(), icon);
            SDL_FreeSurface(icon);
        }
    }
    std::unique_ptr<SDL_Renderer, RendererDeleter> sdlRenderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!sdlRenderer) sdlRenderer.reset(SDL_CreateRenderer(window.get(), -1, 0));
    if (!sdlRenderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return 1;
    }
    // The canvas keeps its shape in any window: bars fill the rest.
    SDL_RenderSetLogicalSize(sdlRenderer.get(), kCanvasWidth, kCanvasHeight);

    const QuitSignals signals;
    Renderer renderer(sdlRenderer.get());
    PointerInput pointer;
    PauseTracker pause;
    int seenReloads = host.Reloads();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;

    while (running) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            Object& root = host.Scene().GetEngine().Root();
            switch (event.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
                    switch (event.window.event) {
                        case SDL_WINDOWEVENT_MINIMIZED: pause.Minimised(true); break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_MAXIMIZED: pause.Minimised(false); break;
                        case SDL_WINDOWEVENT_FOCUS_LOST: pause.Focused(false); break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED: pause.Focused(true); break;
                        default: break;
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (event.button.button == SDL_BUTTON_LEFT) {
                        pointer.Press(
                            root, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (event.button.button == SDL_BUTTON_LEFT) {
                        pointer.Release(
                            root, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                    }
                    break;
                case SDL_MOUSEMOTION:
                    pointer.Move(root,
                                 {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
                    break;
                case SDL_MOUSEWHEEL: {
                    float notches = event.wheel.preciseY;
                    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                    pointer.Wheel(root, LogicalMouse(sdlRenderer.get()), notches);
                    break;
                }
                case SDL_KEYDOWN:
                    if (event.key.keysym.sym == SDLK_F11) {
                        const bool full =
                            (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                        SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    } else if (event.key.keysym.sym == SDLK_ESCAPE) {
                        if (Object* open = ExpandedDropdown(root)) open->GetDropdown()->expanded = false;
                    }
                    break;
                default: break;
            }
        }
        if (quitSignalled.load()) running = false;
        if (!running) break;

        pause.Apply(host.Scene().GetEngine());
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = std::min(kLongestFrame, static_cast<double>(now - last) / ticksPerSecond);
        last = now;
        host.Frame(dt);
        if (host.Reloads() != seenReloads) {
            // The old tree is gone: forget the press in progress.
            seenReloads = host.Reloads();
            pointer.Cancel();
            pause.Apply(host.Scene().GetEngine());
        }

        if (!pause.Hidden()) {
            renderer.Draw(host.Scene().GetEngine().Root(), pointer.PressedButton());
            SDL_RenderPresent(sdlRenderer.get());
        }
        // At most 60 frames a second, vsync or not (and far fewer hidden).
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
        const double target = pause.Hidden() ? 0.1 : kFrameSeconds;
        if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
    }

    // Closing: the game gets to save before anything is torn down.
    host.Scene().GetEngine().NotifyQuit();
    return 0;
}

}  // namespace wd
