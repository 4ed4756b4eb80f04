// The draws of one frame, gathered before any of them is sent to SDL. Once
// the whole frame is known, whatever an opaque draw over the whole canvas
// hides is left out (the clear before it too), and opaque draws are sent
// without blending: a software rasterizer copies those instead of mixing
// every pixel with the one under it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace wd {

// What was sent for one frame, in canvas pixels (1920 x 1080 = one screen).
// Counted from the shapes' areas on the canvas, so the same scene always
// gives the same figures, however fast the machine.
struct FrameStats {
    std::int64_t paintedPixels = 0;  // written on the canvas, the clear included
    std::int64_t blendedPixels = 0;  // of those, mixed with what was under them
    std::int64_t cachePixels = 0;    // written into cached pictures instead
    // Stretched into pictures of the frame's own, to be blended only where
    // they show (SDL's software renderer stretches a picture into one of
    // its own inside every stretched draw anyway).
    std::int64_t stretchedPixels = 0;
    int draws = 0;                   // draw calls sent
    int hiddenDraws = 0;             // left out under an opaque full-canvas draw
    bool cleared = false;
    bool unchanged = false;          // nothing sent: the output already shows this frame
    bool redrawnAroundPanel = false;  // a kept frame under a new sky, drawn again around a panel
};

// Marks a texture whose every pixel is opaque; the mark lives and dies with
// the texture. Textures without it are taken to have transparent pixels.
void MarkOpaque(SDL_Texture* texture);
bool IsOpaque(const SDL_Texture* texture);
// True when no pixel of `surface` is even slightly transparent.
bool SurfaceIsOpaque(SDL_Surface* surface);
// The largest rectangle centred in `surface` (32 bits a pixel) whose
// pixels are all opaque, if one of at least `least` pixels a side exists:
// a panel with rounded or soft edges still hides what is under its middle.
std::optional<SDL_Rect> OpaqueInside(SDL_Surface* surface, int least = 128);

// Rectangles of `surface` (32 bits a pixel), one above the other, outside
// which every pixel is wholly transparent: no rectangle when all are, none
// at all when they would take nearly the whole surface or it has no alpha.
// A soft round glow is cut into bands of rows, each as wide as it shows; a
// band across a clear middle (a vignette, a ring) into its sides.
std::optional<std::vector<SDL_Rect>> VisibleParts(SDL_Surface* surface);

// What OpaqueInside() and VisibleParts() find in a picture of 32-bit
// pixels whose alpha is under `alphaMask`, and whether it is opaque all
// over, read a band of rows at a time from the top: a picture read from its
// file that way is never held whole.
class ShapeScan {
public:
    ShapeScan(int width, int height, std::uint32_t alphaMask);
    // The rows of a band (VisibleParts() cuts a picture into bands of rows);
    // the last band may have fewer.
    int BandRows() const { return band_; }
    // The next `count` rows, `pitch` bytes apart: whole bands, or all the
    // rows left.
    void Add(const void* rows, int pitch, int count);
    // No pixel of those added is even slightly transparent.
    bool Opaque() const { return opaque_; }
    std::optional<SDL_Rect> OpaqueInside(int least = 128) const;
    std::optional<std::vector<SDL_Rect>> VisibleParts() const;

private:
    void AddBand(const std::uint8_t* rows, int pitch, int top, int count);

    int width_;
    int height_;
    std::uint32_t mask_;
    int band_;
    int next_ = 0;  // the first row not added yet
    bool opaque_ = true;
    // For each distance from the sides, the deepest see-through pixel at
    // that distance or further in, as a distance from the top or bottom.
    std::vector<int> deepest_;
    std::vector<SDL_Rect> parts_;
    long partsArea_ = 0;
    std::vector<char> columns_;
};

// The scan of all of `surface` (32 bits a pixel, no palette, no colour
// key); none for any other.
std::optional<ShapeScan> ScanOf(SDL_Surface* surface);

class DrawList {
public:
    // Forgets the draws gathered so far.
    void Clear();
    std::size_t Size() const { return commands_.size(); }
    // The last draw that leaves nothing of `area` showing from before it:
    // the first one sent.
    std::optional<std::size_t> LastCovering(SDL_Rect area) const;

    // One draw of triangles: `indices` (may be null) pick from `vertices`
    // three at a time, as SDL_RenderGeometry does. A null texture fills
    // with the vertices' colours. `clip`, when not null, is the only part
    // of the canvas it may change.
    // `additive` adds the colours to what is under them instead of
    // blending over it. `opaqueInside`, when not null, is a part of the
    // texture (in its pixels) with no transparent pixel: drawn square to the
    // canvas and not faded, it hides whatever was drawn wholly under it.
    // `whole`, when not null, is the four corners of a square picture
    // whose triangles draw only the parts where any of it shows: what it
    // hides is reckoned from those corners.
    void Add(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
             int indexCount, const SDL_Rect* clip, bool additive = false, const SDL_Rect* opaqueInside = nullptr,
             const SDL_Vertex* whole = nullptr);

    // Leaves out the draws that a later one hides entirely, and returns how
    // many. `tracked`, when not null, is the index of a draw to follow: it
    // becomes that draw's new index, or SIZE_MAX when it was left out.
    std::size_t DropHidden(std::size_t* tracked = nullptr);

    // Sends the draws onto `target`'s current output, whose canvas is
    // `area`, and adds up what was sent into `stats`. The canvas is cleared
    // to black first unless an opaque draw covers all of it, or
    // `alwaysClear` (the output reaches beyond the canvas, e.g. the bars
    // around a letterboxed canvas). Leaves the clip unset.
    void Send(SDL_Renderer* target, SDL_Rect area, bool alwaysClear, FrameStats& stats) const;
    // Sends draws [begin, end) as they are, without a clear; with `within`,
    // only what falls inside it.
    void SendRange(SDL_Renderer* target, SDL_Rect area, std::size_t begin, std::size_t end, FrameStats& stats,
                   const SDL_Rect* within = nullptr) const;
    static void ClearCanvas(SDL_Renderer* target, SDL_Rect area, FrameStats& stats);
    // The pixels draws [begin, end) cover within `area`.
    // `blendWeight` counts each pixel mixed with what is under it that many
    // times (a rough cost: a copy is cheaper than a blend).
    double RangeArea(std::size_t begin, std::size_t end, SDL_Rect area, double blendWeight = 1.0) const;

    // How many draws from `begin` on are the same as `other`'s from its
    // first: the same texture, corners, colours and clip.
    std::size_t SameRun(std::size_t begin, const DrawList& other) const;
    // Where draws from `begin` on differ from `other`'s from its first: the
    // parts of `area` that either version may touch, as rectangles that do
    // not overlap (none when nothing differs). When the two do not have as
    // many draws, all those between the run of draws both begin with and
    // the run both end with differ. None when `begin` is past the end.
    std::optional<std::vector<SDL_Rect>> Changed(std::size_t begin, const DrawList& other, SDL_Rect area) const;
    // True when draws from `begin` on give the same pixels inside `part`
    // drawn with `part` as the clip as drawn whole: no picture the renderer
    // must stretch crosses its edge (a stretch cut short samples elsewhere).
    // `area` is the canvas: its edge cuts every draw alike.
    bool ExactWithin(std::size_t begin, SDL_Rect part, SDL_Rect area) const;
    // The canvas pixels of a draw that keeps ExactWithin() from being true;
    // draws wholly inside one of `redrawnAfter` do not count: they are
    // drawn whole again after `part`.
    std::optional<SDL_Rect> CutShort(std::size_t begin, SDL_Rect part, SDL_Rect area,
                                     const std::vector<SDL_Rect>* redrawnAfter = nullptr) const;

    // The largest part of the canvas, in whole pixels within `area`, that
    // one of the draws from `begin` on leaves nothing showing through from
    // before it: none when no draw hides anything.
    std::optional<SDL_Rect> LargestHidden(std::size_t begin, SDL_Rect area) const;

    // The last draw's texture is made anew for this frame alone: the draw
    // is never the same as another, whatever its texture's address.
    void MarkLastDrawnAnew();

    // Becomes a copy of draws [begin, end) of `other`.
    void CopyFrom(const DrawList& other, std::size_t begin, std::size_t end);

private:
    struct Command {
        SDL_Texture* texture = nullptr;
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;  // 0: the vertices are the triangles
        int clip = -1;       // into clips_, -1 for none
        bool opaque = false;
        bool additive = false;
        bool hides = false;  // `inside` is drawn with nothing of the canvas showing through
        bool drawnAnew = false;  // see MarkLastDrawnAnew()
        SDL_FRect inside{};  // on the canvas, within the clip
    };
    bool SameDraw(std::size_t i, const DrawList& other, std::size_t j) const;
    // True when `command` leaves nothing of `area` showing from before it.
    bool Covers(const Command& command, SDL_Rect area) const;
    // The whole canvas pixels the command may touch, its clip considered.
    SDL_Rect Bounds(const Command& command) const;
    // The command's area on the canvas within `visible`, in pixels.
    double Area(const Command& command, SDL_Rect visible) const;

    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> clips_;
};

}  // namespace wd
