// Every controller of the scene, one instance each, owned for the life of
// the scene. The scene creates them, sets their references and game data,
// and runs their start-up in the game's order.
#pragma once

#include <memory>

#include "wish/my_money.h"

namespace wd {

class Engine;
class Wiring;

class Controllers {
public:
    explicit Controllers(Engine& engine);
    ~Controllers();

    // Sets every reference and table from the scene and the data files;
    // throws DataError for anything missing or malformed.
    void Wire(const Wiring& wiring, const std::string& dataDir);
    // Registers fields and operations with the automation console.
    void Register();
    // The start-up at scene start, in order.
    void Start();

    std::unique_ptr<MyMoney> myMoney;

private:
    Engine& engine_;
};

}  // namespace wd
