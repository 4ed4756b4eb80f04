// One timing zone of the cooking dial. The zone is a 2D trigger zone of the
// engine; while the object named "Arrow" is inside it, the kitchen's Good
// or Best flag (by the zone's type) is set. Zones of both types may overlap;
// the two flags are independent.
#pragma once

#include <cstddef>
#include <string>

namespace wd {

class Automation;
class CookController;
class Object;

class CookTrigger {
public:
    enum class Type { Good = 0, Best = 1 };

    CookTrigger(Object& zone, Type zoneType) : type(zoneType), zone_(zone) {}

    CookController* cookController = nullptr;  // linked by the scene
    Type type;

    // The engine's enter and leave events of the zone, with the other
    // object's name.
    void OnEnter(const std::string& other);
    void OnLeave(const std::string& other);

    Object& Zone() const { return zone_; }

    // Its reference and type under "CookTrigger", numbered by its place
    // among the zones ("cookController3", "type3").
    void Register(Automation& console, std::size_t number);

private:
    void SetFlag(bool inside);

    Object& zone_;
};

}  // namespace wd
