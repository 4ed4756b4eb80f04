#include "app/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <time.h>
#include <vector>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/canvas_view.h"
#include "app/gl_probe.h"
#include "app/input.h"
#include "app/keys.h"
#include "app/library_pages.h"
#include "app/picture_cache.h"
#include "app/renderer_choice.h"
#include "app/renderer.h"
#include "app/window_script.h"
#include "platform/house_adverts.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace wd {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A frame after a long stall (a dragged window, a debugger) moves the game
// on by this much at most.
constexpr double kLongestFrame = 0.1;
// How soon after a new screen the libraries' pages are looked at again.
constexpr std::chrono::milliseconds kLookAfterNewScreen{300};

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

// Milliseconds since the program was started (its exec), as the system
// counts them (to a hundredth of a second); negative when not known.
double MillisecondsSinceExec() {
#ifdef __linux__
    std::ifstream stat("/proc/self/stat");
    std::string text;
    std::getline(stat, text);
    // The command name may hold spaces: the fields are counted after it.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1;
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 -
            static_cast<double>(startTicks) / ticksPerSecond) *
           1000.0;
#else
    return -1;
#endif
}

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

// A point of the window (the pointer's coordinates) on the canvas, from the
// window's sizes as they are now.
Vec2 ToCanvas(SDL_Window* window, SDL_Renderer* renderer, Vec2 point) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0) return point;
    return WindowToCanvas(point, windowWidth, windowHeight, outputWidth, outputHeight);
}

Vec2 MouseOnCanvas(SDL_Window* window, SDL_Renderer* renderer) {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    return ToCanvas(window, renderer, {static_cast<float>(x), static_cast<float>(y)});
}

// Draws the canvas into the window's output as it is sized now, worked out
// afresh each frame rather than kept from the last resize event.
void PlaceCanvas(SDL_Renderer* renderer) {
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0) return;
    const CanvasView view = FitCanvas(outputWidth, outputHeight);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetScale(renderer, view.scale, view.scale);
    const SDL_Rect canvas{view.viewportX, view.viewportY, kCanvasWidth, kCanvasHeight};
    SDL_RenderSetViewport(renderer, &canvas);
}

// The key names that buttons of the scene are bound to.
const char* KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return "Escape";
        case SDLK_SPACE: return "Space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "Enter";
        default: return nullptr;
    }
}

// Without a desktop SDL falls back to drivers that draw nowhere; a game
// nobody can see would run on unnoticed, so say so instead. A driver the
// player asked for by name is taken as wanted.
bool OnlyAHeadlessDriverLeft(std::string& error) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || (requested != nullptr && *requested != '\0')) return false;
    if (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0 &&
        SDL_strcmp(driver, "evdev") != 0) {
        return false;
    }
    error = std::string("cannot open a window: there is no display (the \"") + driver +
            "\" video driver was the only one left); without a display, try --screenshot or --console";
    return true;
}

// The video subsystem, the window and what draws in it, torn down in that
// order's reverse.
class DesktopWindow {
public:
    // False, with the reason in `error`, when there is no window to be had.
    bool Open(const WindowSettings& settings, std::string& error) {
        if (!video_.Ready()) {
            error = std::string("cannot open a window: ") + SDL_GetError() +
                    " (without a display, try --screenshot or --console)";
            return false;
        }
        if (OnlyAHeadlessDriverLeft(error)) return false;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // The canvas is flat: a depth buffer would only take memory.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        if (!CreateWindow(settings)) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        if (!CreateRenderer(settings.glProbe)) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
        KeepTextsReadable();
        return true;
    }

    SDL_Window* Window() const { return window_.get(); }
    SDL_Renderer* SdlRenderer() const { return renderer_.get(); }
    // What was chosen to draw with and why, worth a line in the log.
    const std::vector<Log::Line>& Notes() const { return notes_; }

private:
    bool CreateWindow(const WindowSettings& settings) {
        int width = 0;
        int height = 0;
        StartSize(width, height);
        window_.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!window_) return false;
        if (!settings.iconFile.empty()) {
            if (SDL_Surface* icon = IMG_Load(settings.iconFile.c_str())) {
                SDL_SetWindowIcon(window_.get(), icon);
                SDL_FreeSurface(icon);
            }
        }
        return true;
    }

    // Only once the renderer is made: an OpenGL renderer makes the X window
    // anew, and the new one has forgotten a minimum size given before it.
    void KeepTextsReadable() {
        int minWidth = 0;
        int minHeight = 0;
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) desktop = SDL_DisplayMode{};
        MinimumWindowSize(desktop.w, desktop.h, minWidth, minHeight);
        SDL_SetWindowMinimumSize(window_.get(), minWidth, minHeight);
    }

    // Through the GL driver unless the player asked for the software
    // renderer, or for "auto" and `probe` finds that the driver draws on the
    // processor anyway.
    bool CreateRenderer(GlRendererProbe* probe) {
        std::string overrideError;
        const RendererOverride override = ParseRendererOverride(SDL_getenv(kRendererVariable), overrideError);
        if (!overrideError.empty()) notes_.push_back({LogLevel::Error, overrideError});
        if (override == RendererOverride::Auto && probe != nullptr) {
            // A driver slower than this to say what it is would hold the
            // window up longer than the choice could save: GL it is, then.
            constexpr int kLongestProbeMs = 3000;
            const std::string glRenderer = probe->Answer(kLongestProbeMs);
            if (ChooseRenderer(override, glRenderer) == RendererKind::Software) {
                if (CreateSoftwareRenderer()) {
                    notes_.push_back({LogLevel::Info, "the GL driver draws on the processor (" + glRenderer +
                                                          "): drawing with the software renderer, which needs "
                                                          "less memory"});
                    return true;
                }
                notes_.push_back({LogLevel::Error, std::string("the software renderer failed (") + SDL_GetError() +
                                                       "): drawing through the GL driver"});
            }
        }
        if (override != RendererOverride::Software) {
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                               SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
            if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
            return renderer_ != nullptr;
        }
        notes_.push_back({LogLevel::Info, std::string("drawing with the software renderer, as ") +
                                              kRendererVariable + " asks"});
        return CreateSoftwareRenderer();
    }

    bool CreateSoftwareRenderer() {
        // Otherwise SDL would show the window's pixels through a GL texture
        // of its own, and the driver would be loaded after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // No vsync asked: this renderer cannot see the display's refresh, and
        // SDL's timed stand-in only costs frames on top of FramePacer's.
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        return renderer_ != nullptr;
    }

    VideoSubsystem video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::vector<Log::Line> notes_;
};

// Frames on the real clock: how much time a frame moves the game on, and
// the rest of the frame's share of a second spent asleep.
class FramePacer {
public:
    void FrameStarts() { frameStart_ = SDL_GetPerformanceCounter(); }

    double SinceLastStep() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = std::min(kLongestFrame, Seconds(now - last_));
        last_ = now;
        return dt;
    }

    // At most 60 frames a second, vsync or not (and far fewer hidden).
    void SleepOffTheFrame(bool hidden) const {
        const double spent = Seconds(SDL_GetPerformanceCounter() - frameStart_);
        const double target = hidden ? 0.1 : kFrameSeconds;
        if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
    }

private:
    double Seconds(Uint64 ticks) const { return static_cast<double>(ticks) / ticksPerSecond_; }

    double ticksPerSecond_ = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last_ = SDL_GetPerformanceCounter();
    Uint64 frameStart_ = 0;
};

// The game in an open window, frame after frame, until it is closed.
class WindowLoop {
public:
    // `decoder`: the first screen's pictures, decoded ahead (may be null).
    WindowLoop(SceneHost& host, const DesktopWindow& desktop, PlayerSettings& settings,
               std::unique_ptr<PictureDecoder> decoder)
        : host_(host),
          window_(desktop.Window()),
          sdlRenderer_(desktop.SdlRenderer()),
          renderer_(sdlRenderer_),
          decoder_(std::move(decoder)),
          settings_(settings) {
        renderer_.Pictures().UseDecoder(decoder_.get());
        // The last screen's shaders brought the driver's compiler in, and
        // the new one's will: it goes before the new pictures come, and soon
        // after they are first drawn, rather than at the next turn.
        renderer_.beforeNewPictures = [this] { libraryPages_.LookSoon(kLookAfterNewScreen, 2); };
        // An idle screen often draws what the window shows already: such a
        // frame costs nothing and is not presented.
        renderer_.KeepUnchangedFrames(true);
        // The settings panel, F11 and the saved choice all go through the
        // settings; the window only follows them.
        ApplyFullScreen();
        settingsWatch_ = settings_.Watch([this] { ApplyFullScreen(); });
    }
    ~WindowLoop() {
        settings_.Unwatch(settingsWatch_);
        renderer_.Pictures().UseDecoder(nullptr);
    }
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    void Run() {
        for (;;) {
            pacer_.FrameStarts();
            const bool closed = !HandleEvents() || script_.Step(host_, renderer_);
            TrimFreedMemory();
            if (closed || quitSignalled.load()) return;
            Step();
            if (!pause_.Hidden()) {
                PlaceCanvas(sdlRenderer_);
                renderer_.DrawWithAdvert(host_.Scene().GetEngine(), pointer_.PressedButton(), Hovered());
                if (!renderer_.LastFrame().unchanged) SDL_RenderPresent(sdlRenderer_);
                if (decoder_) FirstFrameShown();
            } else {
                renderer_.OutputLost();
            }
            pacer_.SleepOffTheFrame(pause_.Hidden());
        }
    }

private:
    // What was decoded ahead and not drawn is let go of, and how long the
    // player waited for the window's first picture is told.
    void FirstFrameShown() {
        renderer_.Pictures().UseDecoder(nullptr);
        decoder_.reset();
        // The first frames' shaders bring the driver's compiler in while the
        // first screen's pictures are all held: it goes now and soon after,
        // not at the next turn, seconds on.
        libraryPages_.LookAfresh(kLookAfterNewScreen, 2);
        const double ms = MillisecondsSinceExec();
        if (ms >= 0) {
            host_.Scene().GetEngine().Logger().Info("first frame shown " + std::to_string(std::lround(ms)) +
                                                    " ms after the start");
        }
    }

    // Textures and texts dropped from the caches leave holes in the heap,
    // which the C library keeps unless asked; every two seconds it gives
    // back the whole pages among them.
    void TrimFreedMemory() {
#ifdef __GLIBC__
        constexpr int kFramesBetweenTrims = 120;
        if (++framesSinceTrim_ < kFramesBetweenTrims) return;
        framesSinceTrim_ = 0;
        malloc_trim(0);
#endif
    }

    // Takes every waiting event; false once the window was closed.
    bool HandleEvents() {
        bool open = true;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            Object& root = host_.Scene().GetEngine().Root();
            if (HandleAdvertEvent(event)) continue;
            switch (event.type) {
                case SDL_QUIT: open = false; break;
                case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
                // The driver threw away what was drawn into pictures.
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET: renderer_.TargetsLost(); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (event.button.button == SDL_BUTTON_LEFT) pointer_.Press(root, Where(event.button));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (event.button.button == SDL_BUTTON_LEFT) pointer_.Release(root, Where(event.button));
                    break;
                case SDL_MOUSEMOTION:
                    pointer_.Move(root, ToCanvas(window_, sdlRenderer_,
                                                 {static_cast<float>(event.motion.x),
                                                  static_cast<float>(event.motion.y)}));
                    break;
                case SDL_MOUSEWHEEL: {
                    float notches = event.wheel.preciseY;
                    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                    pointer_.Wheel(root, MouseOnCanvas(window_, sdlRenderer_), notches);
                    break;
                }
                case SDL_KEYDOWN: HandleKey(event.key, root); break;
                default: break;
            }
        }
        return open;
    }

    // While an advert covers the screen it takes the pointer and the keys:
    // its close button (or Escape) closes it, a click elsewhere is a click on
    // the advert. True when the event was the advert's.
    bool HandleAdvertEvent(const SDL_Event& event) {
        auto* house = dynamic_cast<HouseAdverts*>(&host_.Scene().GetEngine().Adverts());
        if (house == nullptr || !house->OnScreen()) return false;
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
                pointer_.Cancel();  // a press begun before the advert goes nowhere
                return true;
            case SDL_MOUSEBUTTONUP: {
                if (event.button.button != SDL_BUTTON_LEFT) return true;
                const Vec2 canvas = Where(event.button);
                const SDL_FPoint at{canvas.x, canvas.y};
                if (SDL_PointInFRect(&at, &kAdvertCloseButton)) {
                    house->Close();
                } else {
                    house->Click();
                }
                return true;
            }
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL: return true;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE) {
                    house->Close();
                    return true;
                }
                // F11 still works; the game's own keys wait for the advert.
                return event.key.keysym.sym != SDLK_F11;
            default: return false;
        }
    }

    Vec2 Where(const SDL_MouseButtonEvent& button) const {
        return ToCanvas(window_, sdlRenderer_, {static_cast<float>(button.x), static_cast<float>(button.y)});
    }

    // The button under the mouse, drawn lighter (none while one is held
    // down, or with the mouse outside the window).
    const Object* Hovered() {
        if (!mouseInside_ || pointer_.PressedButton() != nullptr) return nullptr;
        if (AdvertOnScreenOf(host_.Scene().GetEngine())) return nullptr;
        return HoverTarget(host_.Scene().GetEngine().Root(), MouseOnCanvas(window_, sdlRenderer_));
    }

    void ApplyFullScreen() {
        const bool wanted = settings_.Values().fullScreen;
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (wanted == full) return;
        if (wanted) {
            SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
            SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        SDL_SetWindowFullscreen(window_, 0);
        // Back from full screen the X server may send no new size, and SDL
        // then keeps the desktop's: the picture stayed zoomed and the clicks
        // went astray until the window was resized. Saying the size again
        // puts both sides on the window's real size.
        if (windowedWidth_ > 0 && windowedHeight_ > 0) {
            SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        }
    }

    void HandleWindowEvent(const SDL_WindowEvent& window) {
        switch (window.event) {
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: renderer_.OutputLost(); break;
            case SDL_WINDOWEVENT_MINIMIZED: pause_.Minimised(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                pause_.Minimised(false);
                renderer_.OutputLost();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST: pause_.Focused(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: pause_.Focused(true); break;
            case SDL_WINDOWEVENT_ENTER: mouseInside_ = true; break;
            case SDL_WINDOWEVENT_LEAVE: mouseInside_ = false; break;
            default: break;
        }
    }

    void HandleKey(const SDL_KeyboardEvent& key, Object& root) {
        if (key.keysym.sym == SDLK_F11) {
            if (key.repeat == 0) settings_.SetFullScreen(!settings_.Values().fullScreen);
            return;
        }
        // A held key presses its button once.
        if (key.repeat != 0) return;
        if (const char* name = KeyName(key.keysym.sym)) {
            pointer_.Cancel();  // a click half done does not land on what the key opened
            PressKey(root, name);
        }
    }

    // Moves the game on by the real time since the last step.
    void Step() {
        pause_.Apply(host_.Scene().GetEngine());
        host_.Frame(pacer_.SinceLastStep());
        if (host_.Reloads() != seenReloads_) {
            // The old tree is gone: forget the press in progress.
            seenReloads_ = host_.Reloads();
            pointer_.Cancel();
            pause_.Apply(host_.Scene().GetEngine());
        }
    }

    SceneHost& host_;
    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    const QuitSignals signals_;
    Renderer renderer_;
    std::unique_ptr<PictureDecoder> decoder_;
    WindowScript script_{std::cout};
    int framesSinceTrim_ = 0;
    // Loading the GL driver ran its libraries' start-up code all over them
    // (a software driver's compiler alone is some 45 MB): little of it runs
    // again, and it goes at once, beside the first frame. The GL driver
    // compiles a shader when a new kind of draw first comes (a new
    // screen's): what that brought in of its compiler goes again.
    LibraryPageReturner libraryPages_{std::chrono::seconds(2)};
    PointerInput pointer_;
    PauseTracker pause_;
    PlayerSettings& settings_;
    int settingsWatch_ = 0;
    bool mouseInside_ = true;
    // The window's place before full screen, to go back to.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    int windowedX_ = SDL_WINDOWPOS_CENTERED;
    int windowedY_ = SDL_WINDOWPOS_CENTERED;
    int seenReloads_ = host_.Reloads();
    FramePacer pacer_;
};

}  // namespace

int RunWindow(const SceneOptions& options, const WindowSettings& settings, PlayerSettings& playerSettings,
              std::string& error) {
    // The scene is built on a thread of its own while the window opens and
    // the GL driver loads, and the first screen's pictures are decoded on
    // workers from there on.
    std::unique_ptr<PictureDecoder> decoder;  // the starter's until Take()
    // The PNG reader is made ready here, before the window's icon and the
    // decoder's workers both ask for it.
    IMG_Init(IMG_INIT_PNG);
    SceneStarter starting(options, [&decoder](GameScene& scene) {
        decoder = std::make_unique<PictureDecoder>(PicturesOnScreen(scene.GetEngine().Root(), FadedOut::Wanted));
    });
    DesktopWindow desktop;
    const bool opened = desktop.Open(settings, error);
    // A broken data file is told first, window or not, as when the scene
    // was built before the window.
    const std::unique_ptr<SceneHost> host = starting.Take();
    if (!opened) return 1;
    for (const Log::Line& note : desktop.Notes()) host->Scene().GetEngine().Logger().Write(note.level, note.text);
    WindowLoop loop(*host, desktop, playerSettings, std::move(decoder));
    loop.Run();
    // Closing: the game gets to save before anything is torn down.
    host->Scene().GetEngine().NotifyQuit();
    return 0;
}

}  // namespace wd
