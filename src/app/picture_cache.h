// The pictures of the scene as textures of one SDL renderer, decoded from
// their files the first time they are drawn.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/geometry.h"
#include "platform/media.h"

namespace wd {

class PictureCache {
public:
    // Makes textures for `target` (not owned; it must outlive the cache).
    explicit PictureCache(SDL_Renderer* target);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture of `picture`, drawn `drawnSize` canvas pixels large (0:
    // not known). Null when the picture cannot be loaded; that is reported
    // once through `report`.
    SDL_Texture* Texture(const Picture& picture, Vec2 drawnSize);

    // Called once the frame that drew with the textures is done.
    void EndFrame();

    // Where problems go.
    std::function<void(const std::string&)> report;

private:
    SDL_Renderer* target_;
    std::map<std::string, SDL_Texture*> textures_;  // null: failed to load
};

}  // namespace wd
