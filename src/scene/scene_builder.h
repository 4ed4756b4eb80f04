// Builds the object tree from data/scene/main.json (and the files it
// includes), with every widget set up from the data.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "scene/data_files.h"

namespace wd {

struct ButtonBinding {
    Object* object;
    std::string action;  // "Controller.Operation arg ..."
    std::string where;   // for messages
};

class SceneBuilder {
public:
    SceneBuilder(Engine& engine, std::string dataDir) : engine_(engine), dataDir_(std::move(dataDir)) {}

    // Adds the objects of `relative` (e.g. "scene/main.json") under `parent`.
    void Build(const std::string& relative, Object& parent);

    // Connects every button's action to the automation registry. An action
    // that names no registered operation fails with the file and the object.
    void BindButtons();

private:
    void BuildObjects(const DataNode& list, Object& parent, int depth);
    void BuildObject(const DataNode& node, Object& parent, int depth);
    void AddWidgets(const DataNode& node, Object& object);

    Engine& engine_;
    std::string dataDir_;
    std::vector<ButtonBinding> buttons_;
    std::vector<std::string> including_;  // include chain, to refuse cycles
};

// Splits "Controller.Operation a b" into the operation and its arguments.
std::vector<std::string> SplitAction(const std::string& action);

}  // namespace wd
