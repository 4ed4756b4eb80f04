// The one scene of the game: built from the files under data/, it owns the
// engine, every object and every controller, and runs the start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/json_input.h"

namespace wd {

// A data file that is malformed or breaks a rule of the game's data. The
// message names the file and the entry; what it quotes from the file is cut
// to an excerpt and shown escaped, however long or strange the file's text.
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& message) : std::runtime_error(ShortMessage(message)) {}
};

struct SceneOptions {
    std::string dataDir;                // the data folder (FindDataDir)
    EngineServices services;            // store, audio, system, http, seed
    bool diagnostics = false;           // the diagnostics corner is shown
    bool demo = false;                  // the demo loop starts with the scene
};

class Controllers;  // every controller of the scene, wired (scene/controllers.h)

class GameScene {
public:
    // Loads everything and wires the controllers; throws DataError without
    // leaving anything half-built behind. Does not run the start-up yet.
    static std::unique_ptr<GameScene> Build(const SceneOptions& options);
    ~GameScene();

    // Scene start: the controllers' start-up work, in the game's order.
    void Start();

    Engine& GetEngine() { return *engine_; }
    Controllers& GetControllers() { return *controllers_; }
    const SceneOptions& Options() const { return options_; }

private:
    explicit GameScene(const SceneOptions& options);
    SceneOptions options_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Controllers> controllers_;
};

}  // namespace wd
