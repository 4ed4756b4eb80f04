// Every link between the controllers of the scene, made in one place.
#pragma once

namespace wd {

class Automation;
class Controllers;

// Points every controller's references at the other controllers.
void LinkControllers(Controllers& controllers);

// Throws DataError naming the controller and the field of the first
// registered reference that is still unlinked (in name order).
void CheckLinks(const Automation& console);

}  // namespace wd
