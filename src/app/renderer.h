// Draws the scene tree onto the 1920x1080 reference canvas with an SDL
// renderer: the far-plane videos first, then every shown object depth
// first in sibling order, then an open dropdown list on top of it all.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/advert_captions.h"
#include "app/picture_cache.h"
#include "platform/geometry.h"
#include "platform/house_adverts.h"
#include "platform/object.h"

namespace wd {

class Engine;

// The close button of an advert on the screen, on the canvas.
inline constexpr SDL_FRect kAdvertCloseButton{1784.0f, 24.0f, 112.0f, 112.0f};
// The house advert that `engine`'s service has on the screen, if any.
std::optional<AdvertOnScreen> AdvertOnScreenOf(Engine& engine);

class Renderer {
public:
    // Draws through `target` (not owned; it must outlive the renderer).
    explicit Renderer(SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears and draws the whole canvas; the caller presents it. The button
    // held down by the player, if any, is drawn pressed; the one under the
    // mouse, lighter.
    void Draw(Object& root, const Object* pressedButton = nullptr, const Object* hoveredButton = nullptr);

    // The house advert on the screen, full-screen over the game drawn
    // before: its picture drifting slowly closer, its title, the rewarded
    // video's countdown and progress, and the close button once it may be
    // pressed. `picture` may be null (the title alone).
    void DrawAdvert(const AdvertOnScreen& advert, const AdvertCaptions& captions, const Picture* picture);
    // Draw() of the scene, then `engine`'s advert over it if one is shown.
    void DrawWithAdvert(Engine& engine, const Object* pressedButton = nullptr,
                        const Object* hoveredButton = nullptr);

    // True when the last Draw() measured a text at a new height: the layout
    // is out of date until the engine's next layout pass.
    bool MeasuredNewHeights() const { return measuredNewHeights_; }

    // Where problems go (a picture that does not load, no font), once each.
    std::function<void(const std::string&)> report;

    // The pictures' textures.
    PictureCache& Pictures() { return pictures_; }

    // Rendered texts kept for reuse, and their pixels in total.
    int CachedTextCount() const { return static_cast<int>(texts_.size()); }
    std::size_t CachedTextPixels() const { return textPixels_; }
    // Past either bound the longest unused texts are dropped. A text is a
    // texture of 4 bytes a pixel, held by the GL driver: 8 MiB at most.
    static constexpr std::size_t kMaxCachedTexts = 1500;
    static constexpr std::size_t kMaxCachedTextPixels = 2u * 1024u * 1024u;

private:
    AdvertWords advertWords_;  // the advert overlay's words, read once per language
    struct TextStyle {
        std::string text;  // may hold colour tags
        Color color;
        float fontSize = 36.0f;
        TextAlign align = TextAlign::Center;
        bool bold = false;
        float wrapWidth = 0.0f;  // 0: no wrapping
    };
    struct TextBlock {
        SDL_Texture* texture = nullptr;  // null for an empty text
        int width = 0;
        int height = 0;
        std::uint64_t lastUse = 0;
    };

    void DrawVideos(Object& root);
    void DrawObject(Object& object, const Object* pressedButton);
    void DrawImage(const Object& object, const Image& image, Color tint);
    void DrawHoverLight(const Object& object, const Image& image);
    void DrawScrollBar(const Object& viewport);
    void DrawText(const Transform2D& world, Vec2 rect, const TextStyle& style, float alpha);
    void DrawParticles(const Object& object, const ParticleEffect& effect);
    void DrawSliderTrack(const Object& object, const Slider& slider);
    void DrawDropdownCaption(const Object& object, const Dropdown& dropdown);
    void DrawDropdownList(const Object& object);

    void FillQuad(SDL_Texture* texture, const Transform2D& world, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                  Color color);
    void FillQuadInPieces(SDL_Texture* texture, const Transform2D& world, Vec2 min, Vec2 max, Vec2 uvMin,
                          Vec2 uvMax, SDL_Color color, float maxArea);
    void FillRadial(SDL_Texture* texture, const Transform2D& world, Vec2 size, float amount, Color color);
    // The most canvas area (twice a triangle's area, in square canvas
    // pixels) one triangle textured with `texture` between `uvMin` and
    // `uvMax` may cover; infinite without a texture.
    float MaxTriangleArea(SDL_Texture* texture, Vec2 uvMin, Vec2 uvMax) const;
    // The part of the canvas drawing can reach now (the clip, if any).
    SDL_FRect DrawableArea() const;
    void DrawGlow(Vec2 center, float coreDiameter, Color color);

    bool PushClip(const Object& viewport);
    void PopClip();

    // `drawnSize`: how large the whole picture is on the canvas.
    SDL_Texture* PictureTexture(const Picture& picture, Vec2 drawnSize);
    // The size in canvas pixels at which the object's picture is drawn.
    static Vec2 DrawnSize(const Object& object);
    SDL_Texture* GlowTexture();
    TTF_Font* Font(int pixelSize, bool bold);
    const TextBlock& Block(const TextStyle& style);
    TextBlock RenderBlock(const TextStyle& style);
    void TrimTextCache();
    void Report(const std::string& problem);

    SDL_Renderer* target_;
    bool ttfReady_ = false;
    PictureCache pictures_;
    SDL_Texture* glow_ = nullptr;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::string, TextBlock> texts_;
    std::size_t textPixels_ = 0;
    std::vector<SDL_Rect> clips_;
    std::vector<std::string> reported_;
    std::uint64_t frame_ = 0;
    bool measuredNewHeights_ = false;
    const Object* openDropdown_ = nullptr;
    const Object* hoveredButton_ = nullptr;
};

}  // namespace wd
