/*
 * Assembles the scene in a fixed order and later starts it. Build makes the engine, fills its
 * media library, builds the objects from the scene file, then creates and wires the controllers,
 * each step using what the earlier ones left in the engine. Start runs afterwards on the finished
 * scene, playing videos before the controllers' own start-up.
 */
#include "scene/game_scene.h"

#include <filesystem>

#include "scene/controllers.h"
#include "scene/data_files.h"
#include "scene/scene_builder.h"
#include "scene/wire_diagnostics.h"
#include "scene/wiring.h"

namespace wd {

namespace {

constexpr const char* kSceneFile = "scene/main.json";

void LoadMedia(const std::string& dataDir, MediaLibrary& media) {
    namespace fs = std::filesystem;
    const fs::path pictures = fs::path(dataDir) / "pictures";
    if (!fs::is_directory(pictures)) {
        throw DataError("data/pictures: missing (the build makes it from assets/; was the game built?)");
    }
    try {
        media.AddPictures(pictures.string());
        const fs::path sounds = fs::path(dataDir) / "sounds";
        // Sounds are optional, while a missing pictures folder stops the load.
        if (fs::is_directory(sounds)) media.AddSounds(sounds.string());
    } catch (const DataError&) {
        // DataError is itself a std::exception, so without this handler the next one would wrap it
        // and add a second prefix.
        throw;
    } catch (const std::exception& error) {
        throw DataError(std::string("data: ") + error.what());
    }
    LoadClips(dataDir, media);
}

}  // namespace

GameScene::GameScene(const SceneOptions& options) : options_(options) {}

GameScene::~GameScene() {
    // The engine is still null if making it failed during Build. Tasks are stopped while the
    // controllers exist, and the controllers go before the engine they refer to.
    if (engine_) engine_->Tasks().StopEverything();
    controllers_.reset();
}

std::unique_ptr<GameScene> GameScene::Build(const SceneOptions& options) {
    // Everything is built into a scene that is thrown away whole on failure.
    std::unique_ptr<GameScene> scene(new GameScene(options));
    scene->engine_ = std::make_unique<Engine>(options.dataDir, options.services);
    Engine& engine = *scene->engine_;

    LoadMedia(options.dataDir, engine.Media());
    SceneBuilder builder(engine, options.dataDir);
    builder.Build(kSceneFile, engine.Root());

    scene->controllers_ = std::make_unique<Controllers>(engine);
    scene->controllers_->Wire(Wiring(engine, kSceneFile), options.dataDir);
    // Must follow Wire, since registering throws for a reference that is still unlinked.
    scene->controllers_->Register();
    builder.BindButtons();
    scene->controllers_->SceneCreated();
    return scene;
}

void GameScene::Start() {
    Engine& engine = *engine_;
    // Videos that play on start, then the controllers' own start-up.
    engine.Root().ForEach([](Object& object) {
        if (VideoPlayer* video = object.GetVideo(); video && video->playOnAwake) video->Play();
    });
    controllers_->Start();
    // The development aids the command line asked for, after the game's
    // own start-up (and again after every reload).
    if (options_.diagnostics) engine.Find(kDiagnosticsCorner)->SetActive(true);
    if (options_.demo) controllers_->test->On();
    engine.UpdateLayout();
}

}  // namespace wd
