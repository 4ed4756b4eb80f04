// What many tests need around the code they test: a folder of their own,
// files written and read back, an environment variable set for a while, the
// game's own scene built from the test data, and the real program run
// without a display.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/adverts.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"
#include "scene/controllers.h"
#include "scene/game_scene.h"

namespace wd::test_support {

// Built with the address sanitizer: its allocator keeps freed memory on
// purpose, and it counts what a library keeps to the end as leaks.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// Writes `bytes` to the file at `path` as they are, making its folders.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The whole file at `path`, byte for byte; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A fresh folder under the system's temporary folder, removed afterwards.
// Its name holds the process, a running number and the test's name, so
// that no two tests, nor two runs at once, share one.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test != nullptr ? test->name() : "x";
        for (char& c : name) c = c == '/' ? '_' : c;  // a parameterised test is "Name/0"
        path_ = std::filesystem::temp_directory_path() /
                ("wd-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + "-" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path of `name` inside the folder.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    void Write(const std::string& relative, const std::string& bytes) const { WriteFile(path_ / relative, bytes); }

private:
    std::filesystem::path path_;
};

// Sets an environment variable for one scope (null: unsets it), then puts
// back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// How many lines of the log are errors.
inline int ErrorLines(const Log& log) {
    int count = 0;
    for (const Log::Line& line : log.Lines()) count += line.level == LogLevel::Error ? 1 : 0;
    return count;
}

// --- the game's own scene ------------------------------------------------------

// Options for the game's own scene from the test data: the given store (null:
// the engine's own, in memory) and random seed (none: from entropy).
inline SceneOptions GameSceneOptions(KeyValueStore* store = nullptr,
                                     std::optional<std::uint64_t> seed = std::nullopt,
                                     AdvertService* adverts = nullptr) {
    SceneOptions options;
    options.dataDir = WD_TEST_DATA_DIR;
    options.services.store = store;
    options.services.seed = seed;
    options.services.adverts = adverts;
    return options;
}

// Builds the scene and runs its start-up, its log kept off the test's output.
// Throws DataError as GameScene::Build and Start do.
inline std::unique_ptr<GameScene> StartGameScene(const SceneOptions& options) {
    std::unique_ptr<GameScene> scene = GameScene::Build(options);
    scene->GetEngine().Logger().echoToStderr = false;
    scene->Start();
    return scene;
}

// The game's own scene, built and wired exactly as the game builds it, on an
// in-memory store, with its start-up run: the one fixture of the controller
// tests. A test changes the fields and tables it needs on the real
// controllers (a small catalogue, a counter near its pity) rather than
// building controllers of its own.
class GameFixture {
public:
    // `adverts`: the advertising service (null: the engine's own house
    // adverts on the virtual clock); it must outlive the fixture.
    explicit GameFixture(std::optional<std::uint64_t> seed = 1, AdvertService* adverts = nullptr)
        : seed_(seed), adverts_(adverts) {
        Restart();
    }

    // Throws the scene away and builds and starts a new one on the same
    // store, as the next run of the game (or a reload) would.
    void Restart() {
        scene_.reset();
        scene_ = StartGameScene(GameSceneOptions(&store, seed_, adverts_));
    }

    Engine& engine() { return scene_->GetEngine(); }
    Controllers& game() { return scene_->GetControllers(); }
    GameScene& scene() { return *scene_; }

    MemoryStore store;  // first: the scene uses it until it goes

private:
    std::optional<std::uint64_t> seed_;
    AdvertService* adverts_;
    std::unique_ptr<GameScene> scene_;
};

// An advertising service driven by the test: it records what the game asks
// of it, reports as loaded what the test says, and raises the events the
// test asks for to the registered listeners, on the calling thread.
class ScriptedAdverts final : public AdvertService {
public:
    void SetAutoCache(AdKind kind, bool on) override {
        calls.push_back(std::string("SetAutoCache ") + Name(kind) + (on ? " on" : " off"));
    }
    void Initialise(const std::string& appKey, int kinds, bool consent) override {
        calls.push_back("Initialise " + appKey + " " + std::to_string(kinds) + (consent ? " true" : " false"));
    }
    void SetRewardedVideoListener(RewardedVideoListener* listener) override {
        listeners.SetRewarded(listener);
        calls.push_back(listener != nullptr ? "SetRewardedVideoListener" : "SetRewardedVideoListener none");
    }
    void SetInterstitialListener(InterstitialListener* listener) override {
        listeners.SetInterstitial(listener);
        calls.push_back(listener != nullptr ? "SetInterstitialListener" : "SetInterstitialListener none");
    }
    void SetUserAge(int age) override { calls.push_back("SetUserAge " + std::to_string(age)); }
    void Cache(AdKind kind) override { calls.push_back(std::string("Cache ") + Name(kind)); }
    bool IsLoaded(AdKind kind) const override { return loaded[Index(kind)]; }
    void Show(AdKind kind) override {
        calls.push_back(std::string("Show ") + Name(kind));
        ++shows[Index(kind)];
    }

    // Events as the service would raise them (from any thread).
    template <typename Event>
    void Rewarded(Event&& event) { listeners.Rewarded(std::forward<Event>(event)); }
    template <typename Event>
    void Interstitial(Event&& event) { listeners.Interstitial(std::forward<Event>(event)); }

    int Shows(AdKind kind) const { return shows[Index(kind)]; }
    static const char* Name(AdKind kind) { return kind == AdKind::RewardedVideo ? "RewardedVideo" : "Interstitial"; }

    bool loaded[2] = {false, false};  // by Index
    std::vector<std::string> calls;
    static std::size_t Index(AdKind kind) { return kind == AdKind::RewardedVideo ? 0 : 1; }

private:
    AdvertListeners listeners;
    int shows[2] = {0, 0};
};

// A copy of the test data in `folder`, for a test that changes it.
inline std::filesystem::path CopyGameData(const TempFolder& folder) {
    const std::filesystem::path copy = folder.Path() / "data";
    std::filesystem::copy(WD_TEST_DATA_DIR, copy, std::filesystem::copy_options::recursive);
    return copy;
}

// --- the real program ------------------------------------------------------------

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit
    std::string out;
    std::string err;
};

// Runs the program with `args` (already quoted for the shell), no display,
// no sound and no input; its output goes through files in `folder`. A
// `wrapper` (a shell command that runs its arguments) goes in front.
inline ProgramRun RunProgram(const std::filesystem::path& folder, const std::string& args,
                             const std::string& wrapper = "") {
    const std::filesystem::path out = folder / "out.txt";
    const std::filesystem::path err = folder / "err.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + wrapper + "'" +
                                std::string(WD_PROGRAM) + "' " + args + " >'" + out.string() + "' 2>'" +
                                err.string() + "' </dev/null";
    ProgramRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

}  // namespace wd::test_support
