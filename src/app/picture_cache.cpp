#include "app/picture_cache.h"

#include <SDL_image.h>

namespace wd {

PictureCache::PictureCache(SDL_Renderer* target) : target_(target) {}

PictureCache::~PictureCache() {
    for (auto& [file, texture] : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
}

SDL_Texture* PictureCache::Texture(const Picture& picture, Vec2 /*drawnSize*/) {
    if (const auto found = textures_.find(picture.file); found != textures_.end()) return found->second;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = IMG_Load(picture.file.c_str())) {
        texture = SDL_CreateTextureFromSurface(target_, surface);
        SDL_FreeSurface(surface);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else if (report) {
        report("picture \"" + picture.name + "\" (" + picture.file + ") cannot be drawn: " + IMG_GetError());
    }
    textures_[picture.file] = texture;
    return texture;
}

void PictureCache::EndFrame() {}

}  // namespace wd
