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

// Opens the window, runs the game until it is closed and returns the exit
// status: 0 after a normal close, 1 when no window could be opened (with
// the reason in `error`).
// Full screen follows `playerSettings` (F11 changes it there).
int RunWindow(SceneHost& host, const WindowSettings& settings, PlayerSettings& playerSettings,
              std::string& error);

}  // namespace wd
