// Owns the running scene and rebuilds it when the game asks for a reload
// (a new game, a language change). The window loop, the console and the
// screenshot path all drive the scene through it.
#pragma once

#include <memory>

#include "scene/game_scene.h"

namespace wd {

class SceneHost {
public:
    // Builds and starts the scene; throws DataError like GameScene::Build
    // (also from Frame/Advance when a rebuild fails: the host is then empty
    // and must not be used again).
    explicit SceneHost(SceneOptions options);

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
    std::unique_ptr<GameScene> scene_;
    int reloads_ = 0;
};

}  // namespace wd
