// The keyboard on the object tree: a key presses the button bound to it in
// the scene data ("keys": ["Escape"]) that the player can see and reach now.
// No SDL here, so it runs in tests.
#pragma once

#include <string>

#include "platform/object.h"

namespace wd {

// The button `key` presses now: of the shown, clickable buttons bound to the
// key, the last drawn whose centre a click would reach (no other widget or
// picture covers it). Null when the key does nothing here.
Object* KeyTarget(Object& root, const std::string& key);

// What `key` ("Escape", "Space", "Enter") does: Escape first closes an open
// option list; otherwise the key clicks KeyTarget's button. True when the
// key did something.
bool PressKey(Object& root, const std::string& key);

}  // namespace wd
