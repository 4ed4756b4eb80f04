// The game in a desktop window: input, frames on the real clock, drawing,
// pausing when the window is put away and a clean exit on close or on
// SIGINT/SIGTERM.
#pragma once

#include <string>

#include "app/scene_host.h"

namespace wd {

class PlayerSettings;
class GlRendererProbe;

struct WindowSettings {
    std::string title = "Wishes & Dishes";
    std::string iconFile;  // a PNG; empty or missing: no icon
    // Started early, it says whether the GL driver is worth using; without
    // it the window draws through GL.
    GlRendererProbe* glProbe = nullptr;
};

// Builds and starts the scene of `options` while it opens the window, runs
// the game until the window is closed and returns the exit status: 0 after
// a normal close, 1 when no window could be opened (with the reason in
// `error`). A scene that cannot be built throws its DataError, as SceneHost
// does, also when there is no window to be had either.
// Full screen follows `playerSettings` (F11 changes it there); it is not
// touched before the scene is built.
int RunWindow(const SceneOptions& options, const WindowSettings& settings, PlayerSettings& playerSettings,
              std::string& error);

}  // namespace wd
