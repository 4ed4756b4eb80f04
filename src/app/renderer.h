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
#include "app/draw_list.h"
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

    // Draws the whole canvas; the caller presents it. The button held down
    // by the player, if any, is drawn pressed; the one under the mouse,
    // lighter.
    void Draw(Object& root, const Object* pressedButton = nullptr, const Object* hoveredButton = nullptr);
    // The scene as Draw() does, then `engine`'s advert over it if one is
    // shown, all in one frame.
    void DrawWithAdvert(Engine& engine, const Object* pressedButton = nullptr,
                        const Object* hoveredButton = nullptr);

    // What the last frame sent to SDL.
    const FrameStats& LastFrame() const { return stats_; }
    // With `keep`, a frame that would draw exactly what the output already
    // shows sends nothing, and LastFrame().unchanged says so: the caller then
    // leaves the window as it is instead of presenting. Only for an output
    // that keeps its pixels between frames (a window, until it is exposed or
    // resized: tell OutputLost()); screenshots draw every frame.
    void KeepUnchangedFrames(bool keep) { keepUnchanged_ = keep; }
    // What the window shows can no longer be counted on (uncovered, resized,
    // or a frame drawn and not presented): the next frame is drawn in full.
    void OutputLost() { shownFrame_ = 0; }
    // The contents of render targets were lost (the window's renderer says
    // so): cached pictures are composed again.
    void TargetsLost();

    // True when the last Draw() measured a text at a new height: the layout
    // is out of date until the engine's next layout pass.
    bool MeasuredNewHeights() const { return measuredNewHeights_; }

    // Where problems go (a picture that does not load, no font), once each.
    std::function<void(const std::string&)> report;
    // Called when a frame lacks several pictures (a new screen), before
    // they are decoded; the renderer has let go of its kept frame by then.
    std::function<void()> beforeNewPictures;

    // The renderer's pictures of the whole canvas (the sky's slow layers,
    // the kept frame): each goes once it has not been shown for this many
    // frames (the kept frame also as a new screen's pictures come, the sky
    // when the new screen hides it), and is made again when wanted.
    static constexpr std::uint64_t kUnusedTargetFrames = 60;
    // No frame is kept in the first frames of a new screen (the first
    // screen included): the last screen's pictures are still held then, and
    // so is what the driver sorted of the new screen's first frame, and a
    // backdrop made on top of them was the window's highest point (8 MB
    // more, as a panel opened).
    static constexpr std::uint64_t kNewScreenFrames = 6;
    bool HoldsSkyPicture() const { return sky_ != nullptr; }
    bool HoldsBackdrop() const { return backdrop_ != nullptr; }

    // The pictures' textures, and their bytes.
    PictureCache& Pictures() { return pictures_; }
    std::size_t PictureBytes() const { return pictures_.Bytes(); }

    // Rendered texts kept for reuse, and their pixels in total.
    int CachedTextCount() const { return static_cast<int>(texts_.size()); }
    std::size_t CachedTextPixels() const { return textPixels_; }
    // Past either bound the longest unused texts are dropped. A text is a
    // texture of 4 bytes a pixel, held by the GL driver: 4 MiB at most (or
    // what one frame draws, when that is more), a screen's texts twice over.
    static constexpr std::size_t kMaxCachedTexts = 1500;
    static constexpr std::size_t kMaxCachedTextPixels = 1u * 1024u * 1024u;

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

    void BeginFrame();
    void DrawScene(Object& root, const Object* pressedButton);
    // Sends the frame's draws to SDL.
    void EndFrame();
    // Sends the draws from `first` on, those unchanged since the last
    // frame as one picture when they are worth keeping.
    void SendWithBackdrop(SDL_Rect canvas, std::size_t first, bool covered);
    // Draws the frame's draws [begin, end) into the backdrop picture.
    bool ComposeBackdrop(SDL_Rect canvas, std::size_t begin, std::size_t end, bool covered);
    // When the backdrop holds the whole last frame and only a small part of
    // it changed, draws that part again in it; false when it cannot.
    bool RedrawChanged(SDL_Rect canvas, std::size_t first, bool covered);
    // When the backdrop holds the whole last frame and only the sky changed
    // since, draws it again around the largest panel that hides the sky;
    // false when it cannot.
    bool RedrawAroundPanel(SDL_Rect canvas, std::size_t first, bool covered);
    // Draws the frame's draws from `first` on again in the backdrop, within
    // each of `parts`.
    bool RedrawParts(SDL_Rect canvas, std::size_t first, bool covered, const std::vector<SDL_Rect>& parts);
    // True when the frame's draws from `first` can be drawn again in just
    // `parts` of the backdrop, giving the pixels of the whole frame, and
    // that with the backdrop's copy costs less than the frame drawn afresh.
    bool RedrawableParts(SDL_Rect canvas, std::size_t first, const std::vector<SDL_Rect>& parts,
                         bool covered) const;
    // What drawing the frame's draws from `first` again within `parts`
    // costs, in pixels copied.
    double PartsCost(std::size_t first, const std::vector<SDL_Rect>& parts, bool covered) const;
    // The house advert on the screen, full-screen over the game: its
    // picture drifting slowly closer, its title, the rewarded video's
    // countdown and progress, and the close button once it may be pressed.
    // `picture` may be null (the title alone).
    void DrawAdvert(const AdvertOnScreen& advert, const AdvertCaptions& captions, const Picture* picture);
    void DrawVideos(Object& root);
    void DrawSprites(const std::vector<VideoSprite>& sprites, float alpha);
    // True when what `layer` draws barely changes from `time` to a step of
    // the sky later (see kSkyStep).
    static bool LayerIsSlow(const VideoLayer& layer, double time);
    // How many of the clip's first layers change slowly around `time`.
    std::size_t SlowLayerCount(const VideoClip& clip, double time) const;
    // Which of the clip's layers the sky's picture would hold at `time`.
    struct SkyPlan;
    SkyPlan PlanSky(const VideoClip& clip, double time);
    // Where the sprites of `layer` at `time` may draw, on the canvas; none
    // when it draws nothing. `reach`: how far from its centre a turned
    // picture shows, as a share of its half diagonal.
    static std::optional<SDL_Rect> LayerBounds(const VideoLayer& layer, double time, float reach);
    // True when the sky's picture already shows what `plan` asks of it at
    // `time`, as far as the sky is kept between its steps.
    bool SkyHolds(const VideoClip& clip, double time, const SkyPlan& plan) const;
    // The layers of `clip` at `time` that the sky's picture does not hold
    // (all of them, the clip's background first, when `plan` holds none),
    // those that `plan` lifts at `liftedTime` within its region.
    void DrawClipLayers(const VideoClip& clip, double time, const SkyPlan& plan, double liftedTime, float alpha);
    // `r` grown until none of its edges falls on the middle of an output
    // pixel, where GL fills the pixels of a render target and of the window
    // by opposite rules: cut there, a row would be drawn twice or not at all.
    SDL_Rect OffHalfPixels(SDL_Rect r) const;
    // The picture for the slow layers, made when first needed; null when
    // this renderer cannot draw into pictures.
    SDL_Texture* SkyTexture();
    // Brings that picture up to date with the clip's background and the
    // layers `plan` gives it at `time`; false when it cannot be drawn into.
    bool ComposeSky(const VideoClip& clip, double time, const SkyPlan& plan);
    // Lets go of the pictures of the whole canvas that no frame has shown
    // for a while.
    void ReleaseUnusedTargets();
    void ReleaseSky();
    void ReleaseBackdrop();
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
    // A picture stretched square to the canvas, unclipped, drawn only over
    // `parts` (its VisibleParts) through a picture of this frame's; false
    // when that is not worth it or cannot be done.
    bool DrawStretchedWhereItShows(SDL_Texture* texture, Vec2 p0, Vec2 p1, SDL_Color color,
                                   const std::vector<SDL_Rect>& parts);
    // The same through GL, which samples a clipped picture as a whole one:
    // the picture itself is drawn within each of its parts on the canvas.
    bool CutStretchedWhereItShows(SDL_Texture* texture, Vec2 p0, Vec2 p1, SDL_Color color,
                                  const std::vector<SDL_Rect>& parts);
    // The picture square to the canvas over `p0`..`p1`, drawn only within
    // `parts` of the canvas.
    void SubmitWithin(SDL_Texture* texture, Vec2 p0, Vec2 p1, SDL_Color color, const std::vector<SDL_Rect>& parts);
    void FillQuadInPieces(SDL_Texture* texture, const Transform2D& world, Vec2 min, Vec2 max, Vec2 uvMin,
                          Vec2 uvMax, SDL_Color color, float maxArea);
    void FillRadial(SDL_Texture* texture, const Transform2D& world, Vec2 size, float amount, Color color);
    // The most canvas area (twice a triangle's area, in square canvas
    // pixels) one triangle textured with `texture` between `uvMin` and
    // `uvMax` may cover; infinite without a texture.
    float MaxTriangleArea(SDL_Texture* texture, Vec2 uvMin, Vec2 uvMax) const;
    // The part of the canvas drawing can reach now (the clip, if any).
    SDL_FRect DrawableArea() const;
    // The whole canvas, in the coordinates drawing uses.
    SDL_Rect Canvas() const;
    // False when the output shows more than the canvas (bars around it).
    bool CanvasFillsOutput() const;
    // Adds a draw to the frame, clipped to the innermost clip. `whole`: see
    // DrawList::Add().
    void Submit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                int indexCount, const SDL_Vertex* whole = nullptr);
    void DrawGlow(Vec2 center, float coreDiameter, Color color);

    bool PushClip(const Object& viewport);
    void PopClip();

    // `drawnSize`: how large the whole picture is on the canvas.
    // `square`: drawn whole and upright (see PictureCache::Texture).
    SDL_Texture* PictureTexture(const Picture& picture, Vec2 drawnSize, bool square = true);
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
    // What the sky's picture holds: the clip's first `layers`, all of them
    // slow, and, through GL, the slow layers `lifted` that lie above faster
    // ones which stay within `region` (a turning ray, a small glow). A
    // lifted layer is in the picture outside the region, and drawn on the
    // canvas within it at the picture's moment, in its place among the
    // faster ones: drawn whole, a glow over the whole sky above the rays
    // was blended anew at every frame.
    struct SkyPlan {
        std::size_t layers = 0;
        std::vector<std::size_t> lifted;
        SDL_Rect region{};  // where the layers under the lifted ones go, from now to a step later
        SDL_Rect now{};     // and where they are now
    };
    // The far-plane video's slow layers in one picture, and what it shows.
    struct SkyKey {
        const VideoClip* clip = nullptr;
        std::int64_t step = 0;
        std::size_t layers = 0;
        std::vector<std::size_t> lifted;
        SDL_Rect region{};
        std::uint64_t frame = 0;  // when it was composed
        double time = 0.0;        // the clip's, then
    };
    // The sky this frame shows, composed once the frame's draws are known.
    struct PendingSky {
        const VideoClip* clip = nullptr;
        double time = 0.0;
        SkyPlan plan;
        std::size_t command = 0;  // the draw of the picture in the frame
        bool direct = false;      // no picture: the layers drawn one by one
    };
    SDL_Texture* sky_ = nullptr;
    SkyKey skyKey_;
    std::optional<PendingSky> pendingSky_;
    bool skyBroken_ = false;
    std::uint64_t skyShown_ = 0;  // the last frame that showed the sky
    // The sky's picture went unshown (under a panel): the layers are drawn
    // one by one, and left out when hidden, until the sky shows again.
    bool skyReleased_ = false;
    std::uint64_t newScreenFrame_ = 1;  // the last frame that brought a new screen's pictures
    std::uint64_t skyVersion_ = 0;  // counts what the sky's picture has shown
    DrawList skyList_;
    // The last frame's draws from the first shown on, and the run of them
    // kept in the backdrop picture.
    DrawList previous_;
    std::uint64_t previousFrame_ = 0;
    bool previousCovered_ = false;
    SDL_Texture* backdrop_ = nullptr;
    // Stretched pictures of this frame, each as it falls on the canvas;
    // gone once the frame is sent.
    std::vector<SDL_Texture*> scratch_;
    bool software_ = false;  // SDL's software renderer draws the frames
    // A canvas pixel is an output pixel this frame: the canvas is drawn
    // unscaled (a screenshot, a window of the canvas's own size). Scaled,
    // a clip's edge falls between the output pixels a picture is sampled
    // into, and a picture cut into the parts where it shows loses or
    // doubles a row of pixels along each cut: it is drawn whole.
    bool canvasIsOutput_ = true;
    SDL_FPoint outputScale_{1.0f, 1.0f};  // output pixels a canvas pixel, this frame
    // The kept pictures (the backdrop, the sky's) are composed at the
    // output's pixels, as the frame drawn straight into the output would
    // be: when it is scaled, and drawn through a renderer whose clip only
    // picks pixels (GL), never changing how a picture is sampled. SDL's
    // software renderer stretches a clipped picture from elsewhere, so
    // there they are composed on the canvas's pixels and scaled.
    bool KeptAtOutput() const { return !canvasIsOutput_ && !software_; }
    // The output's scale a kept picture is made for this frame: 1 on the
    // canvas's pixels.
    SDL_FPoint KeptPictureScale() const { return KeptAtOutput() ? outputScale_ : SDL_FPoint{1.0f, 1.0f}; }
    // A kept picture's size in pixels for `canvas` this frame.
    SDL_Point KeptPictureSize(SDL_Rect canvas) const;
    // The share of a kept picture that the canvas takes: at the output's
    // pixels, the picture reaches a little past the canvas's last whole
    // output pixel.
    Vec2 CanvasShare(SDL_Rect canvas) const;
    // Draws into the render target of a kept picture from now on as into
    // the output.
    void DrawAsIntoOutput();
    SDL_FPoint skyScale_{1.0f, 1.0f};  // what the sky's picture was made for
    // The stretched pictures of this frame and the last, where they were.
    struct StretchedDraw {
        SDL_Texture* texture = nullptr;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        Uint8 r = 0, g = 0, b = 0, a = 0;
        bool operator==(const StretchedDraw&) const = default;
    };
    std::vector<StretchedDraw> stretchedNow_;
    std::vector<StretchedDraw> stretchedBefore_;
    DrawList backdropList_;
    std::uint64_t backdropFrame_ = 0;  // when it was last shown
    bool backdropCovered_ = false;
    bool backdropWhole_ = false;  // it holds every draw of the frame it was made for
    std::uint64_t redrawFailed_ = 0;  // the last frame it could not be drawn again in part
    // Frames in a row the same throughout as the one before, while the
    // backdrop holds only the run they begin with, and the last so checked.
    int stillFrames_ = 0;
    std::uint64_t stillChecked_ = 0;
    std::uint64_t backdropSky_ = 0;
    // The output's scale it was composed for, when composed at the output's
    // pixels: a window of a new size composes it again.
    SDL_FPoint backdropScale_{1.0f, 1.0f};
    bool BackdropFitsOutput() const;
    bool backdropBroken_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::string, TextBlock> texts_;
    std::size_t textPixels_ = 0;
    std::vector<SDL_Rect> clips_;
    // Made once and reused: a picture cut into its parts, every frame.
    std::vector<SDL_Rect> cuts_;
    // While not null, the only parts of the canvas a picture may be drawn
    // in (a lifted layer of the sky, see SkyPlan).
    const std::vector<SDL_Rect>* within_ = nullptr;
    std::vector<SDL_Vertex> partVertices_;
    std::vector<int> partIndices_;
    DrawList list_;
    FrameStats stats_;
    bool keepUnchanged_ = false;
    std::uint64_t backdropDrawn_ = 0;  // the last frame that drew into the backdrop
    std::uint64_t shownFrame_ = 0;  // the frame whose pixels the output holds, 0 for none
    SDL_Rect shownCanvas_{};
    SDL_Point shownOutput_{};
    std::vector<std::string> reported_;
    std::uint64_t frame_ = 0;
    bool measuredNewHeights_ = false;
    const Object* openDropdown_ = nullptr;
    Object* drawing_ = nullptr;  // the tree Draw() is drawing, if it is
    // The picture of the advert drawn over it in this frame, if any, and
    // its size on the canvas.
    const Picture* advertPicture_ = nullptr;
    Vec2 advertPictureSize_;
    const Object* hoveredButton_ = nullptr;
    bool additive_ = false;  // draws add their colours (the hover light)
};

}  // namespace wd
