// The automation registry: every controller registers its public fields and
// operations under its own name, so that the console (and tests) can read,
// set and call them, and so that buttons in the scene data can name what
// they do ("Menu.MenuButton Wish").
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/media.h"

namespace wd {

using Json = nlohmann::json;

class AutomationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Automation {
public:
    using Getter = std::function<Json()>;
    using Setter = std::function<void(const Json&)>;
    using Operation = std::function<void(const std::vector<std::string>&)>;

    // A field that can be read, and set when `set` is given.
    void Field(const std::string& controller, const std::string& field, Getter get,
               Setter set = nullptr);
    void Op(const std::string& controller, const std::string& operation, Operation op);

    // Convenience for plain fields: reads and writes `value` directly.
    void IntField(const std::string& controller, const std::string& field, int& value);
    void FloatField(const std::string& controller, const std::string& field, float& value);
    void BoolField(const std::string& controller, const std::string& field, bool& value);
    void StringField(const std::string& controller, const std::string& field, std::string& value);

    // A controller's reference to another controller, which the scene links
    // once at build time: a read-only field that shows the name of the
    // controller it points at, or null while nothing is linked. The scene
    // refuses to start while any registered reference is unlinked, so the
    // controllers can use their references without checking them.
    template <typename Target>
    void Reference(const std::string& controller, const std::string& field, Target* const& target,
                   const std::string& targetName) {
        AddReference(controller, field, targetName, [&target] { return target != nullptr; });
    }
    // "Controller.field" of every registered reference, and of those that
    // are unlinked, in name order.
    std::vector<std::string> ReferenceNames() const;
    std::vector<std::string> UnlinkedReferences() const;

    // "Controller.field". Throws AutomationError with a clear message.
    Json Get(const std::string& qualified) const;
    void Set(const std::string& qualified, const Json& value);
    void Call(const std::string& qualified, const std::vector<std::string>& args);

    bool HasField(const std::string& qualified) const { return fields_.count(qualified) != 0; }
    bool HasOperation(const std::string& qualified) const { return ops_.count(qualified) != 0; }
    std::vector<std::string> FieldNames() const;
    std::vector<std::string> OperationNames() const;
    void Clear();

    // A picture field as the console shows it: its name, or null.
    static Json PictureName(const Picture* picture) {
        return picture != nullptr ? Json(picture->name) : Json(nullptr);
    }

    // A float as the double with the fewest decimals that reads back as the
    // same float (0.1f prints as 0.1, not 0.10000000149).
    static double ShortestDecimal(float value);

    // Integer argument of an operation, with a clear error when it is not one.
    static int IntArg(const std::vector<std::string>& args, std::size_t index,
                      const std::string& what);
    // Seconds argument (a finite decimal number) of an operation.
    static float SecondsArg(const std::vector<std::string>& args, std::size_t index,
                            const std::string& what);

private:
    void AddReference(const std::string& controller, const std::string& field,
                      const std::string& targetName, std::function<bool()> linked);

    struct FieldEntry {
        Getter get;
        Setter set;
    };
    std::map<std::string, FieldEntry> fields_;
    std::map<std::string, Operation> ops_;
    std::map<std::string, std::function<bool()>> references_;  // "Controller.field" -> linked?
};

}  // namespace wd
