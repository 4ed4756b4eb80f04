// The screens a player sees, each reached from a new game by console
// commands: what the renderer's benchmark draws, frame after frame, and
// what its tests hold to a budget of pixels painted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/scene_host.h"

namespace wd {

struct TourScreen {
    std::string name;
    int seed = 1;
    std::string commands;  // console commands, one a line
};

// Every screen of the tour, the idle main screen first.
const std::vector<TourScreen>& TourScreens();

// A new game built with `options` (its seed replaced by the screen's) and
// taken to `screen`; null with the console's words in `error` when a
// command failed.
std::unique_ptr<SceneHost> OpenTourScreen(const TourScreen& screen, SceneOptions options, std::string& error);

}  // namespace wd
