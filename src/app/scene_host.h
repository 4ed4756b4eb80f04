// Owns the running scene and rebuilds it when the game asks for a reload
// (a new game, a language change). The window loop, the console and the
// screenshot path all drive the scene through it.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <thread>

#include "app/held_audio.h"
#include "scene/game_scene.h"

namespace wd {

class SceneHost {
public:
    // Builds and starts the scene; throws DataError like GameScene::Build
    // (also from Frame/Advance when a rebuild fails: the host is then empty
    // and must not be used again).
    explicit SceneHost(SceneOptions options);
    // Takes over `started`, a scene built and started from `options`
    // elsewhere (SceneStarter), and `audio`, the device in the options, if
    // it is to be owned.
    SceneHost(SceneOptions options, std::unique_ptr<GameScene> started, std::unique_ptr<AudioDevice> audio);

    GameScene& Scene() { return *scene_; }
    const SceneOptions& Options() const { return options_; }
    // How many times the scene has been rebuilt since the first build.
    int Reloads() const { return reloads_; }

    // One engine frame, then a rebuild when the frame asked for one.
    void Frame(double dt);
    // Frames of at most 1/60 s until `seconds` of virtual time have passed,
    // rebuilding whenever a frame asks for it.
    void Advance(double seconds);

private:
    void RebuildIfRequested();

    SceneOptions options_;
    std::unique_ptr<AudioDevice> audio_;  // before the scene: it outlives it
    std::unique_ptr<GameScene> scene_;
    int reloads_ = 0;
};

// Builds and starts the scene on a thread of its own, so that the window can
// open and the GL driver load meanwhile. The scene reaches SDL only through
// its sound, which is held (HeldAudio) until Take(): the sounds of the
// start play then, on the caller's thread. The other services in the
// options (store, settings, adverts) are the thread's until Take() has
// returned, and the caller leaves them alone.
class SceneStarter {
public:
    // `then`, if set, runs on the same thread once the scene has started.
    SceneStarter(SceneOptions options, std::function<void(GameScene&)> then);
    // Waits for the thread; a scene not taken goes with it.
    ~SceneStarter();
    SceneStarter(const SceneStarter&) = delete;
    SceneStarter& operator=(const SceneStarter&) = delete;

    // Waits for the scene and hands it over in a host; throws whatever the
    // build, the start or `then` threw (a DataError for a broken data
    // file). Once only.
    std::unique_ptr<SceneHost> Take();

private:
    void Run();

    SceneOptions options_;
    std::unique_ptr<HeldAudio> audio_;  // the scene's sound, when it has a device
    std::function<void(GameScene&)> then_;
    std::unique_ptr<GameScene> scene_;
    std::exception_ptr failure_;
    bool ran_ = false;
    std::thread thread_;  // last: it starts once the rest is ready
};

}  // namespace wd
