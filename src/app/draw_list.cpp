/*
 * Gathers draws as commands that point into shared vertex, index and clip arrays, decides which
 * can be skipped, and sends the rest to an SDL renderer. Pictures are scanned beforehand for their
 * opaque and visible areas; Add turns such an area into a canvas rectangle that hides what lies
 * beneath, and DropHidden and LargestHidden work from those rectangles. Two lists can be compared
 * draw by draw to find the areas that need drawing again, and CutShort tells whether such an area
 * can be redrawn alone with the same pixels. List order is paint order, so a command can cover
 * just those before it.
 */
#include "app/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace wd {

namespace {

// What an opaque texture's user data points at; nothing else uses it.
char opaqueMark = 0;

// Reads the pixels directly, so the caller must hold the lock on a surface that needs one. Rows
// are stepped by pitch, since a row may be padded beyond its width. With an alpha mask of 0, or no
// pixels, the answer is true.
bool AllOpaque32(const SDL_Surface* surface) {
    const std::uint32_t mask = surface->format->Amask;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & mask) != mask) return false;
        }
    }
    return true;
}

// The corners of a rectangle square to the canvas, drawn as two triangles
// that name all four of them.
bool SquareQuad(const SDL_Vertex* v, int vertexCount, const int* idx, int indexCount, SDL_FRect& box) {
    // A draw without an index list is refused even if its four vertices form a rectangle. The box
    // is written on success alone.
    if (vertexCount != 4 || indexCount != 6 || idx == nullptr) return false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    // The comparison is exact on purpose: each corner must sit on a smallest or largest x and y.
    // (0,0), (10,0), (10,5), (0,5) passes with box 10 by 5; move one corner to x = 9.9 and it lies
    // on neither side, so the shape is refused.
    for (int i = 0; i < 4; ++i) {
        if ((v[i].position.x != x0 && v[i].position.x != x1) || (v[i].position.y != y0 && v[i].position.y != y1)) {
            return false;
        }
    }
    // Indices such as 0,1,2,0,1,2 draw one triangle twice and leave half the rectangle bare, so
    // each of the four corners has to be named at least once.
    std::array<bool, 4> used{};
    for (int i = 0; i < 6; ++i) {
        if (idx[i] < 0 || idx[i] > 3) return false;
        used[static_cast<std::size_t>(idx[i])] = true;
    }
    if (!(used[0] && used[1] && used[2] && used[3])) return false;
    box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Twice the signed area of a polygon.
double DoubleArea(const SDL_FPoint* points, int count) {
    // The shoelace sum, in double because the products nearly cancel far from the origin. The unit
    // square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2; the opposite winding gives -2,
    // which is why the caller takes the absolute value before halving.
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint& p = points[i];
        const SDL_FPoint& q = points[(i + 1) % count];
        sum += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return sum;
}

// The part of the triangle inside the rectangle, by cutting it along each
// of the rectangle's four sides in turn.
double TriangleAreaWithin(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const SDL_FRect& r) {
    constexpr int kMost = 9;  // a triangle cut four times has at most 7 corners
    std::array<SDL_FPoint, kMost> in{a, b, c};
    std::array<SDL_FPoint, kMost> out{};
    int count = 3;
    // Side k keeps the points where inside(p) >= 0.
    const auto inside = [&r](int side, SDL_FPoint p) {
        switch (side) {
            case 0: return p.x - r.x;
            case 1: return r.x + r.w - p.x;
            case 2: return p.y - r.y;
            default: return r.y + r.h - p.y;
        }
    };
    // Each pass reads the polygon left by the one before and writes the cut one to `out`. A
    // triangle wholly beyond one side ends with no points, which stops the loop early.
    for (int side = 0; side < 4 && count > 0; ++side) {
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const SDL_FPoint p = in[static_cast<std::size_t>(i)];
            const SDL_FPoint q = in[static_cast<std::size_t>((i + 1) % count)];
            const float dp = inside(side, p);
            const float dq = inside(side, q);
            // A kept corner goes in before the crossing on the edge that leaves it, so the points
            // stay in order around the polygon, as DoubleArea needs.
            if (dp >= 0 && kept < kMost) out[static_cast<std::size_t>(kept++)] = p;
            if ((dp >= 0) != (dq >= 0) && kept < kMost) {
                // The two distances lie on different sides of zero here, so the divisor cannot be
                // 0. With dp = 3 and dq = -1, t is 0.75: the cut lies three quarters of the way
                // from p to q.
                const float t = dp / (dp - dq);
                out[static_cast<std::size_t>(kept++)] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
            }
        }
        in = out;
        count = kept;
    }
    return count < 3 ? 0.0 : std::fabs(DoubleArea(in.data(), count)) / 2.0;
}

}  // namespace

// The mark is the address of opaqueMark, kept in the texture's single user data slot. Storing
// other user data there later removes the mark, and IsOpaque then answers false.
void MarkOpaque(SDL_Texture* texture) {
    if (texture) SDL_SetTextureUserData(texture, &opaqueMark);
}

bool IsOpaque(const SDL_Texture* texture) {
    return texture != nullptr && SDL_GetTextureUserData(const_cast<SDL_Texture*>(texture)) == &opaqueMark;
}

// Answers false whenever it cannot tell (no surface, a failed lock, a failed conversion). That
// errs towards blending, which costs time but draws correctly, whereas a wrong true would paint
// see-through pixels solid.
bool SurfaceIsOpaque(SDL_Surface* surface) {
    if (!surface || !surface->format) return false;
    if (SDL_HasColorKey(surface)) return false;
    const SDL_PixelFormat* format = surface->format;
    // Without a palette or an alpha mask no pixel can be see-through, so nothing needs reading.
    // The colour key has to be ruled out first, as it makes pixels vanish in such formats too.
    if (format->palette == nullptr && format->Amask == 0) return true;
    bool opaque = false;
    if (format->BytesPerPixel == 4 && format->palette == nullptr) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
        opaque = AllOpaque32(surface);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        return opaque;
    }
    // Palettes and odd layouts: read them as 32-bit pixels.
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
        opaque = AllOpaque32(argb);
        SDL_FreeSurface(argb);
    }
    return opaque;
}

// Takes 32-bit pixels without palette or colour key, because the scan reads each pixel as one
// 32-bit word and judges it by the alpha mask alone. Other surfaces give nothing rather than being
// converted.
std::optional<ShapeScan> ScanOf(SDL_Surface* surface) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4 || surface->format->palette ||
        SDL_HasColorKey(surface) || surface->w <= 0 || surface->h <= 0) {
        return std::nullopt;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return std::nullopt;
    std::optional<ShapeScan> scan(std::in_place, surface->w, surface->h, surface->format->Amask);
    scan->Add(surface->pixels, surface->pitch, surface->h);
    // Unlocking before the scan is used is fine: it keeps its findings, not a pointer to the
    // pixels.
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return scan;
}

std::optional<SDL_Rect> OpaqueInside(SDL_Surface* surface, int least) {
    const std::optional<ShapeScan> scan = ScanOf(surface);
    return scan ? scan->OpaqueInside(least) : std::nullopt;
}

// Two answers look alike but differ: no value means the picture could not be scanned or is best
// drawn whole, while an empty list means that none of it shows.
std::optional<std::vector<SDL_Rect>> VisibleParts(SDL_Surface* surface) {
    const std::optional<ShapeScan> scan = ScanOf(surface);
    return scan ? scan->VisibleParts() : std::nullopt;
}

// Bands of rows; within a band, the runs of columns where any of it shows,
// each as tall as it shows: a frame around a clear middle (a vignette, a
// ring) is drawn as its sides. Runs closer than a gap are drawn as one: each
// part is a draw of its own, and a kept frame is drawn again in part only
// where few draws changed (twice the bands drew the pot of the kitchen
// afresh far more often).
constexpr int kShapeBands = 16;
constexpr int kShapeGap = 32;

// The band height is rounded up: 100 rows give (100 + 15) / 16 = 7 rows a band. `deepest_` has an
// entry for each distance from the nearer side, and -1 means no see-through pixel has been found
// at that distance.
ShapeScan::ShapeScan(int width, int height, std::uint32_t alphaMask)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      mask_(alphaMask),
      band_(std::max(1, (height_ + kShapeBands - 1) / kShapeBands)),
      deepest_(static_cast<std::size_t>(width_ / 2 + 1), -1),
      columns_(static_cast<std::size_t>(width_)) {}

// Can be called repeatedly with successive blocks of rows; `next_` remembers where the last one
// ended, and rows past the height are ignored. Bands start afresh with each call: 100 rows at once
// make fourteen bands of 7 and one of 2, while smaller blocks make more and shorter bands.
void ShapeScan::Add(const void* rows, int pitch, int count) {
    const auto* at = static_cast<const std::uint8_t*>(rows);
    count = std::min(count, height_ - next_);
    while (count > 0) {
        const int rowsOfBand = std::min({band_, count, height_ - next_});
        AddBand(at, pitch, next_, rowsOfBand);
        at += static_cast<std::ptrdiff_t>(rowsOfBand) * pitch;
        next_ += rowsOfBand;
        count -= rowsOfBand;
    }
}

void ShapeScan::AddBand(const std::uint8_t* rows, int pitch, int top, int count) {
    if (mask_ == 0) return;  // no alpha: nothing shows through
    const int w = width_;
    const int h = height_;
    const auto pixel = [&](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y - top) * pitch)[x];
    };
    // A see-through pixel lies inside the centred rectangle inset by dx
    // across and dy down when it is at least dx from both sides and dy from
    // both the top and the bottom: the least inset down that leaves only
    // opaque pixels is one below the deepest one (one row of counts, not a
    // count for every pixel).
    std::fill(columns_.begin(), columns_.end(), 0);
    // A half-transparent pixel counts twice: it marks its column as showing, and it also spoils
    // opaqueness. Clear pixels do the second alone, fully opaque ones the first alone.
    for (int y = top; y < top + count; ++y) {
        const int down = std::min(y, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t alpha = pixel(x, y) & mask_;
            if (alpha != 0) columns_[static_cast<std::size_t>(x)] = 1;
            if (alpha == mask_) continue;
            opaque_ = false;
            // Left and right share an entry because the rectangle sought is centred. In a 10 by 10
            // picture a see-through pixel at (2,3) sets entry 2 to 3; one at (7,6) is equally far
            // from its nearest edges and sets the same entry to the same value.
            int& at = deepest_[static_cast<std::size_t>(std::min(x, w - 1 - x))];
            at = std::max(at, down);
        }
    }
    const auto shows = [&](int x, int y) { return (pixel(x, y) & mask_) != 0; };
    for (int x = 0; x < w;) {
        if (!columns_[static_cast<std::size_t>(x)]) {
            ++x;
            continue;
        }
        // A run, through gaps narrower than kShapeGap.
        int last = x;
        // The distance is measured from the last column that shows, so a run can go on through
        // several gaps. Columns 10 and 42 join (distance 32, with 31 clear columns between); 10
        // and 43 become separate runs.
        for (int next = x + 1; next < w && next - last <= kShapeGap; ++next) {
            if (columns_[static_cast<std::size_t>(next)]) last = next;
        }
        // Finds the first and last row of the band where the run shows. Column x is known to show
        // somewhere in the band, so y0 is set by the end of the loop and the part is at least one
        // row tall.
        int y0 = -1;
        int y1 = -1;
        for (int y = top; y < top + count; ++y) {
            bool any = false;
            for (int c = x; c <= last && !any; ++c) any = shows(c, y);
            if (!any) continue;
            if (y0 < 0) y0 = y;
            y1 = y;
        }
        parts_.push_back({x, y0, last - x + 1, y1 - y0 + 1});
        // Bands do not share rows and runs within a band do not share columns, so the sum is the
        // true area of the parts. VisibleParts relies on that when it compares it with the box
        // around them.
        partsArea_ += static_cast<long>(last - x + 1) * (y1 - y0 + 1);
        x = last + 1;
    }
}

// Finds the largest centred opaque rectangle at least `least` wide and high. Call it once all rows
// have been added: a row not yet scanned counts as opaque. It works on a copy of the table, so the
// scan stays usable.
std::optional<SDL_Rect> ShapeScan::OpaqueInside(int least) const {
    const int w = width_;
    const int h = height_;
    if (w <= 0 || h <= 0 || w < least || h < least) return std::nullopt;
    std::vector<int> deepest = deepest_;
    // A rectangle inset by dx contains the columns at distance dx and those further in, so each
    // entry takes the maximum of itself and all deeper ones. Without this a see-through pixel near
    // the middle would be missed by small insets.
    for (std::size_t across = deepest.size() - 1; across > 0; --across) {
        deepest[across - 1] = std::max(deepest[across - 1], deepest[across]);
    }
    std::optional<SDL_Rect> best;
    long bestArea = 0;
    // Take the 10 by 10 picture with its see-through pixel at (2,3) and least = 4. Insets 0 to 2
    // need dy = 3 + 1 = 4, more than (10 - 4) / 2 = 3, and are skipped; inset 3 has entry -1, so
    // dy = 0, and the result is {3, 0, 4, 10}.
    for (int dx = 0; w - 2 * dx >= least; ++dx) {
        const int dy = deepest[static_cast<std::size_t>(dx)] + 1;
        if (dy > (h - least) / 2) continue;
        const long area = static_cast<long>(w - 2 * dx) * (h - 2 * dy);
        if (area > bestArea) {
            bestArea = area;
            best = SDL_Rect{dx, dy, w - 2 * dx, h - 2 * dy};
        }
    }
    return best;
}

std::optional<std::vector<SDL_Rect>> ShapeScan::VisibleParts() const {
    if (mask_ == 0 || width_ <= 0 || height_ <= 0) return std::nullopt;
    std::vector<SDL_Rect> parts = parts_;
    // Cut into parts only where that leaves out some of the box.
    if (!parts.empty()) {
        // Splitting pays when it saves area. In a box of 100 by 100, parts that add up to more
        // than 9800 pixels are replaced by the box; if that box is the whole picture, no value is
        // returned and the caller draws it undivided.
        SDL_Rect box = parts.front();
        for (const SDL_Rect& r : parts) SDL_UnionRect(&box, &r, &box);
        if (static_cast<double>(partsArea_) > 0.98 * box.w * box.h) parts.assign(1, box);
        if (parts.size() == 1 && box.w == width_ && box.h == height_) return std::nullopt;
    }
    return parts;
}

// The four arrays must be emptied together, since commands hold positions in the other three.
void DrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
}

// Copies vertices and indices, so the caller's arrays may go once it returns. Indices stay
// relative to the draw's own first vertex. `whole`, if given, must point at four corners in the
// order of kQuad; it serves to find the rectangle and its texture mapping and is not stored.
void DrawList::Add(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount, const SDL_Rect* clip, bool additive, const SDL_Rect* opaqueInside,
                   const SDL_Vertex* whole) {
    if (vertexCount <= 0) return;
    Command command;
    command.texture = texture;
    command.firstVertex = static_cast<int>(vertices_.size());
    command.vertexCount = vertexCount;
    command.firstIndex = static_cast<int>(indices_.size());
    command.indexCount = indices ? indexCount : 0;
    if (clip) {
        // Consecutive draws under an equal clip share one entry, which lets SendRange change the
        // renderer's clip just when the number changes.
        if (clips_.empty() || !SDL_RectEquals(&clips_.back(), clip)) clips_.push_back(*clip);
        command.clip = static_cast<int>(clips_.size()) - 1;
    }
    command.additive = additive;
    // An opaque command is later drawn without blending and may cover everything before it, so one
    // vertex with alpha below 255 is enough to lose the flag. A draw without a texture is a plain
    // fill and depends on its vertices alone.
    command.opaque = !additive && (texture == nullptr || IsOpaque(texture));
    for (int i = 0; i < vertexCount && command.opaque; ++i) command.opaque = vertices[i].color.a == 255;
    SDL_FRect box;
    int tw = 0;
    int th = 0;
    static constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    const SDL_Vertex* square = whole ? whole : vertices;
    const bool squareQuad = whole ? SquareQuad(whole, 4, kQuad.data(), 6, box)
                                  : SquareQuad(vertices, vertexCount, indices, indexCount, box);
    if (opaqueInside && texture && !additive && squareQuad &&
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw > 0 && th > 0) {
        // Even opaque texels let the background through when a vertex fades them, so a faded draw
        // hides nothing.
        bool unfaded = true;
        for (int i = 0; i < vertexCount; ++i) unfaded = unfaded && vertices[i].color.a == 255;
        // The texture's corners as they fall on the rectangle's.
        float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        // Each corner writes its texture coordinate to the side it lies on, and a later corner on
        // that side overwrites it. The check below then asks all four corners to agree, which
        // turns away rotated or skewed mappings; the test u1 > u0 and v1 > v0 turns away mirrored
        // ones.
        for (int i = 0; i < 4; ++i) {
            (square[i].position.x == box.x ? u0 : u1) = square[i].tex_coord.x;
            (square[i].position.y == box.y ? v0 : v1) = square[i].tex_coord.y;
        }
        bool mapped = unfaded && u1 > u0 && v1 > v0;
        for (int i = 0; i < 4 && mapped; ++i) {
            mapped = square[i].tex_coord.x == (square[i].position.x == box.x ? u0 : u1) &&
                     square[i].tex_coord.y == (square[i].position.y == box.y ? v0 : v1);
        }
        if (mapped) {
            // A texel short of the opaque part on each side, where a
            // stretched picture mixes in its see-through neighbours, and a
            // canvas pixel more for rounding.
            const auto across = [&](float texel) { return box.x + (texel / tw - u0) / (u1 - u0) * box.w; };
            const auto down = [&](float texel) { return box.y + (texel / th - v0) / (v1 - v0) * box.h; };
            // Say a 100-texel texture fills a box from x = 0 to 200 and texels 10 to 60 are
            // opaque. The left edge is 11 texels, or 22 pixels, plus 1 = 23; the right edge is 59
            // texels, or 118, minus 1 = 117. The limits to the box matter when the box shows just
            // a section of the texture.
            float left = std::max(across(static_cast<float>(opaqueInside->x + 1)), box.x) + 1;
            float right = std::min(across(static_cast<float>(opaqueInside->x + opaqueInside->w - 1)), box.x + box.w) - 1;
            float top = std::max(down(static_cast<float>(opaqueInside->y + 1)), box.y) + 1;
            float bottom = std::min(down(static_cast<float>(opaqueInside->y + opaqueInside->h - 1)), box.y + box.h) - 1;
            if (clip) {
                left = std::max(left, static_cast<float>(clip->x));
                top = std::max(top, static_cast<float>(clip->y));
                right = std::min(right, static_cast<float>(clip->x + clip->w));
                bottom = std::min(bottom, static_cast<float>(clip->y + clip->h));
            }
            if (right > left && bottom > top) {
                command.hides = true;
                command.inside = {left, top, right - left, bottom - top};
            }
        }
    }
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (indices) indices_.insert(indices_.end(), indices, indices + indexCount);
    commands_.push_back(command);
}

// Removes commands whose bounds lie wholly inside the hiding rectangle of a single later command,
// and returns how many went. `tracked` follows one command to its new position and becomes
// SIZE_MAX if that command is dropped; with no hiders in the list it is left untouched. Vertices,
// indices and clips stay, as the surviving commands still point into them.
std::size_t DrawList::DropHidden(std::size_t* tracked) {
    std::vector<std::size_t> hiders;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i].hides) hiders.push_back(i);
    }
    if (hiders.empty()) return 0;
    std::size_t kept = 0;
    std::size_t dropped = 0;
    std::size_t newTracked = SIZE_MAX;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& command = commands_[i];
        const SDL_Rect b = Bounds(command);
        const auto x0 = static_cast<float>(b.x);
        const auto y0 = static_cast<float>(b.y);
        const auto x1 = static_cast<float>(b.x + b.w);
        const auto y1 = static_cast<float>(b.y + b.h);
        bool hidden = false;
        // `hiders` is in ascending order, so the search starts at the first one after i: a command
        // cannot hide itself or anything painted later.
        for (auto j = std::upper_bound(hiders.begin(), hiders.end(), i); j != hiders.end() && !hidden; ++j) {
            const SDL_FRect& r = commands_[*j].inside;
            hidden = x0 >= r.x && y0 >= r.y && x1 <= r.x + r.w && y1 <= r.y + r.h;
        }
        if (hidden) {
            ++dropped;
            continue;
        }
        if (tracked && *tracked == i) newTracked = kept;
        // Closing up in place works because `kept` never passes i, while the hiders still to be
        // consulted lie beyond i and have not moved.
        commands_[kept++] = command;
    }
    commands_.resize(kept);
    if (tracked) *tracked = newTracked;
    return dropped;
}

// Needs at least one vertex, which Add ensures by refusing empty draws.
SDL_Rect DrawList::Bounds(const Command& command) const {
    const SDL_Vertex* v = &vertices_[static_cast<std::size_t>(command.firstVertex)];
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int k = 1; k < command.vertexCount; ++k) {
        x0 = std::min(x0, v[k].position.x);
        x1 = std::max(x1, v[k].position.x);
        y0 = std::min(y0, v[k].position.y);
        y1 = std::max(y1, v[k].position.y);
    }
    // A pixel more each way for the rasterizer's rounding.
    SDL_Rect bounds{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
    // Positions from 10.2 to 20.5 give a left edge of 10 - 1 = 9 and a right edge of 21 + 1 = 22,
    // so w = 13.
    bounds.w = static_cast<int>(std::ceil(x1)) + 1 - bounds.x;
    bounds.h = static_cast<int>(std::ceil(y1)) + 1 - bounds.y;
    if (command.clip >= 0) {
        SDL_Rect inside{};
        if (!SDL_IntersectRect(&bounds, &clips_[static_cast<std::size_t>(command.clip)], &inside)) return {};
        bounds = inside;
    }
    return bounds;
}

// Compares this list from `begin` on with the whole of `other` and returns the rectangles within
// `area` where the two may look different. An empty list means no visible change; no value means
// `begin` is past the end.
std::optional<std::vector<SDL_Rect>> DrawList::Changed(std::size_t begin, const DrawList& other,
                                                       SDL_Rect area) const {
    if (begin > commands_.size()) return std::nullopt;
    const std::size_t mine = commands_.size() - begin;
    const std::size_t theirs = other.commands_.size();
    std::vector<SDL_Rect> parts;
    const auto add = [&parts, &area](SDL_Rect r) {
        SDL_Rect inside{};
        if (r.w > 0 && r.h > 0 && SDL_IntersectRect(&r, &area, &inside)) parts.push_back(inside);
    };
    if (mine == theirs) {
        for (std::size_t i = 0; i < theirs; ++i) {
            // A changed draw needs both places redrawn: where it is in this list, and where the
            // other list had it, or its old image would be left behind.
            if (SameDraw(begin + i, other, i)) continue;
            add(Bounds(commands_[begin + i]));
            add(other.Bounds(other.commands_[i]));
        }
    } else {
        // Sparks that come and go change how many draws there are: the
        // draws between the run both begin with and the run both end with
        // differ.
        const std::size_t head = SameRun(begin, other);
        std::size_t tail = 0;
        // Subtracting `head` keeps a draw from being counted in both runs. For A B X C D against A
        // B C D, head is 2 and tail is 2, so X alone is reported.
        while (tail < mine - head && tail < theirs - head &&
               SameDraw(begin + mine - 1 - tail, other, theirs - 1 - tail)) {
            ++tail;
        }
        for (std::size_t i = head; i < mine - tail; ++i) add(Bounds(commands_[begin + i]));
        for (std::size_t i = head; i < theirs - tail; ++i) add(other.Bounds(other.commands_[i]));
    }
    // Each part is a pass over the draws: past a few dozen, one around all.
    constexpr std::size_t kMostParts = 32;
    const auto aroundAll = [&parts]() {
        SDL_Rect all = parts.front();
        for (const SDL_Rect& r : parts) SDL_UnionRect(&all, &r, &all);
        parts.assign(1, all);
    };
    // Hundreds of small changes (stars drifting all over the sky) would take
    // longer to merge than the frame takes to draw, and leave more than a
    // few dozen parts all the same.
    if (parts.size() > 8 * kMostParts) {
        aroundAll();
        return parts;
    }
    // Parts that overlap, or lie so close that one rectangle around both is
    // hardly larger, are drawn as one.
    constexpr long kSlack = 64L * 64L;
    // With the slack of 4096 pixels, two 20 by 20 parts 40 pixels apart merge: the box around them
    // is 80 by 20 = 1600, below 400 + 400 + 4096.
    const auto areaOf = [](const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; };
    // A part that grows is tried again against those after it at once, and
    // the passes go on until one merges nothing: a pass for each merge took
    // longer than the frame when hundreds of stars drift.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            for (std::size_t j = i + 1; j < parts.size();) {
                SDL_Rect both{};
                SDL_UnionRect(&parts[i], &parts[j], &both);
                if (SDL_HasIntersection(&parts[i], &parts[j]) ||
                    areaOf(both) <= areaOf(parts[i]) + areaOf(parts[j]) + kSlack) {
                    parts[i] = both;
                    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    // The grown part may now reach ones already passed over, so the search
                    // restarts right after i. Parts before i get their turn in the next pass. Each
                    // merge removes a part, so this ends.
                    j = i + 1;
                } else {
                    ++j;
                }
            }
        }
    }
    if (parts.size() > kMostParts) aroundAll();
    return parts;
}

// Considers one hiding rectangle at a time, never a union of several. Edges are rounded inwards so
// that partly covered pixels are left out: 10.3 to 30.8 becomes 11 to 30, 19 pixels wide.
std::optional<SDL_Rect> DrawList::LargestHidden(std::size_t begin, SDL_Rect area) const {
    std::optional<SDL_Rect> largest;
    std::int64_t largestArea = 0;
    for (std::size_t i = begin; i < commands_.size(); ++i) {
        const Command& command = commands_[i];
        if (!command.hides) continue;
        const SDL_FRect& r = command.inside;
        const int left = static_cast<int>(std::ceil(r.x));
        const int top = static_cast<int>(std::ceil(r.y));
        const SDL_Rect whole{left, top, static_cast<int>(std::floor(r.x + r.w)) - left,
                             static_cast<int>(std::floor(r.y + r.h)) - top};
        SDL_Rect part{};
        if (!SDL_IntersectRect(&whole, &area, &part)) continue;
        const std::int64_t pixels = static_cast<std::int64_t>(part.w) * part.h;
        if (pixels > largestArea) {
            largestArea = pixels;
            largest = part;
        }
    }
    return largest;
}

bool DrawList::ExactWithin(std::size_t begin, SDL_Rect part, SDL_Rect area) const {
    return !CutShort(begin, part, area).has_value();
}

// Returns the bounds of the first textured draw that might come out differently when clipped to
// `part`, or no value if redrawing `part` alone gives the same pixels. Draws that lie wholly
// inside one of the `redrawnAfter` rectangles are passed over.
std::optional<SDL_Rect> DrawList::CutShort(std::size_t begin, SDL_Rect part, SDL_Rect area,
                                           const std::vector<SDL_Rect>* redrawnAfter) const {
    for (std::size_t i = begin; i < commands_.size(); ++i) {
        const Command& command = commands_[i];
        if (!command.texture) continue;  // fills are the same pixel for pixel
        SDL_Rect bounds = Bounds(command);
        if (!SDL_HasIntersection(&bounds, &part)) continue;
        // Beyond the canvas nothing is drawn either way; a stretched picture
        // that reaches past its edge is stretched whole first and then
        // copied, the same under any clip.
        SDL_Rect shown{};
        if (SDL_IntersectRect(&bounds, &area, &shown)) bounds = shown;
        // Wholly inside the part, it is not cut short: drawn as a whole.
        SDL_Rect inside{};
        if (SDL_IntersectRect(&bounds, &part, &inside) && SDL_RectEquals(&inside, &bounds)) continue;
        if (redrawnAfter && std::any_of(redrawnAfter->begin(), redrawnAfter->end(), [&bounds](const SDL_Rect& r) {
                SDL_Rect within{};
                return SDL_IntersectRect(&bounds, &r, &within) && SDL_RectEquals(&within, &bounds);
            })) {
            continue;
        }
        const SDL_Vertex* v = &vertices_[static_cast<std::size_t>(command.firstVertex)];
        SDL_FRect box;
        // Triangles are filled pixel by pixel from where each pixel is: the
        // same under any clip. Squares are copied as blits, exact only
        // when not stretched.
        if (!SquareQuad(v, command.vertexCount,
                        command.indexCount > 0 ? &indices_[static_cast<std::size_t>(command.firstIndex)] : nullptr,
                        command.indexCount, box)) {
            continue;
        }
        int tw = 0;
        int th = 0;
        // If the size of the texture is unknown the draw is reported as cut short, the cautious
        // answer.
        if (SDL_QueryTexture(command.texture, nullptr, nullptr, &tw, &th) != 0) return bounds;
        float u0 = v[0].tex_coord.x, u1 = u0, v0 = v[0].tex_coord.y, v1 = v0;
        for (int k = 1; k < 4; ++k) {
            u0 = std::min(u0, v[k].tex_coord.x);
            u1 = std::max(u1, v[k].tex_coord.x);
            v0 = std::min(v0, v[k].tex_coord.y);
            v1 = std::max(v1, v[k].tex_coord.y);
        }
        // Compares the texels used with the pixels drawn. Coordinates 0.25 to 0.75 of a 128-texel
        // texture span 64 texels: a box 64 wide is a plain copy, one 65 wide is stretched and
        // reported. The tolerance absorbs float rounding.
        if (std::fabs((u1 - u0) * static_cast<float>(tw) - box.w) > 0.01f ||
            std::fabs((v1 - v0) * static_cast<float>(th) - box.h) > 0.01f) {
            return bounds;
        }
    }
    return std::nullopt;
}

bool DrawList::Covers(const Command& command, SDL_Rect area) const {
    if (!command.opaque) return false;
    if (command.clip >= 0) {
        const SDL_Rect& clip = clips_[static_cast<std::size_t>(command.clip)];
        SDL_Rect inside;
        // The intersection equals the area just when the clip contains all of it; a clip that cuts
        // off any part leaves pixels uncovered.
        if (!SDL_IntersectRect(&clip, &area, &inside) || !SDL_RectEquals(&inside, &area)) return false;
    }
    // Only a rectangle square to the canvas, both of its triangles drawn.
    SDL_FRect box;
    if (!SquareQuad(&vertices_[static_cast<std::size_t>(command.firstVertex)], command.vertexCount,
                    command.indexCount > 0 ? &indices_[static_cast<std::size_t>(command.firstIndex)] : nullptr,
                    command.indexCount, box)) {
        return false;
    }
    return box.x <= static_cast<float>(area.x) && box.y <= static_cast<float>(area.y) &&
           box.x + box.w >= static_cast<float>(area.x + area.w) && box.y + box.h >= static_cast<float>(area.y + area.h);
}

// Gives the canvas pixels a draw paints inside `visible`, for statistics and cost estimates.
// Triangles are added up one by one, so where they overlap a pixel counts more than once, as it is
// painted more than once.
double DrawList::Area(const Command& command, SDL_Rect visible) const {
    if (command.clip >= 0) {
        SDL_Rect inside;
        if (!SDL_IntersectRect(&clips_[static_cast<std::size_t>(command.clip)], &visible, &inside)) return 0.0;
        visible = inside;
    }
    const SDL_FRect r{static_cast<float>(visible.x), static_cast<float>(visible.y), static_cast<float>(visible.w),
                      static_cast<float>(visible.h)};
    const SDL_Vertex* v = &vertices_[static_cast<std::size_t>(command.firstVertex)];
    const int* idx = command.indexCount > 0 ? &indices_[static_cast<std::size_t>(command.firstIndex)] : nullptr;
    const int corners = idx ? command.indexCount : command.vertexCount;
    double area = 0.0;
    // Without indices, each three consecutive vertices form a triangle. A 100 by 50 quad wholly in
    // view adds 2500 twice, 5000 in all.
    for (int i = 0; i + 2 < corners; i += 3) {
        const int a = idx ? idx[i] : i;
        const int b = idx ? idx[i + 1] : i + 1;
        const int c = idx ? idx[i + 2] : i + 2;
        area += TriangleAreaWithin(v[a].position, v[b].position, v[c].position, r);
    }
    return area;
}

std::optional<std::size_t> DrawList::LastCovering(SDL_Rect area) const {
    // Searches from the end because the last covering draw lets the most be skipped. The decrement
    // inside the condition lets the unsigned index reach 0 without wrapping.
    for (std::size_t i = commands_.size(); i-- > 0;) {
        if (Covers(commands_[i], area)) return i;
    }
    return std::nullopt;
}

// Starts at the last draw that covers the area, since whatever was painted before it would be
// overwritten. Without such a draw the canvas must be cleared first, or old pixels would show
// through the gaps.
void DrawList::Send(SDL_Renderer* target, SDL_Rect area, bool alwaysClear, FrameStats& stats) const {
    const std::optional<std::size_t> covering = LastCovering(area);
    if (!covering || alwaysClear) ClearCanvas(target, area, stats);
    const std::size_t first = covering.value_or(0);
    stats.hiddenDraws += static_cast<int>(first);
    SendRange(target, area, first, commands_.size(), stats);
}

// Leaves the renderer without a clip and with black as its draw colour. The statistics count the
// given area, not the size of the target.
void DrawList::ClearCanvas(SDL_Renderer* target, SDL_Rect area, FrameStats& stats) {
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    SDL_RenderClear(target);
    stats.cleared = true;
    stats.paintedPixels += static_cast<std::int64_t>(area.w) * area.h;
}

// Sends the commands from `begin` up to `end` in list order; an `end` beyond the list is cut to
// its length. With `within`, drawing is confined to that rectangle, draws that miss it are
// skipped, and the pixel counts cover just the part of the area inside it.
void DrawList::SendRange(SDL_Renderer* target, SDL_Rect area, std::size_t begin, std::size_t end,
                         FrameStats& stats, const SDL_Rect* within) const {
    double painted = 0.0;
    double blended = 0.0;
    int clip = -1;
    SDL_RenderSetClipRect(target, within);
    if (within && !SDL_IntersectRect(within, &area, &area)) return;
    for (std::size_t i = begin; i < end && i < commands_.size(); ++i) {
        const Command& command = commands_[i];
        if (within) {
            const SDL_Rect bounds = Bounds(command);
            if (!SDL_HasIntersection(&bounds, within)) continue;
        }
        if (command.clip != clip) {
            clip = command.clip;
            // The renderer holds a single clip rectangle, so the command's own clip and `within`
            // have to be intersected; setting either alone would let the draw spill past the
            // other.
            if (clip >= 0 && within) {
                SDL_Rect both{};
                if (!SDL_IntersectRect(&clips_[static_cast<std::size_t>(clip)], within, &both)) both = {0, 0, 0, 0};
                SDL_RenderSetClipRect(target, &both);
            } else {
                SDL_RenderSetClipRect(target, clip >= 0 ? &clips_[static_cast<std::size_t>(clip)] : within);
            }
        }
        const SDL_BlendMode blend = command.additive ? SDL_BLENDMODE_ADD
                                    : command.opaque ? SDL_BLENDMODE_NONE
                                                     : SDL_BLENDMODE_BLEND;
        // SDL takes the blend mode from the texture when there is one and from the renderer for
        // plain fills, so it is set in whichever place applies. It is set for every draw, since a
        // texture may be shared by draws with different modes.
        if (command.texture) {
            SDL_SetTextureBlendMode(command.texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(target, blend);
        }
        SDL_RenderGeometry(target, command.texture, &vertices_[static_cast<std::size_t>(command.firstVertex)],
                           command.vertexCount,
                           command.indexCount > 0 ? &indices_[static_cast<std::size_t>(command.firstIndex)] : nullptr,
                           command.indexCount);
        const double pixels = Area(command, area);
        painted += pixels;
        if (!command.opaque) blended += pixels;
        ++stats.draws;
    }
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    // Rounded once after summing, so that many small draws do not each lose their fraction.
    // Additive draws count as blended too.
    stats.paintedPixels += std::llround(painted);
    stats.blendedPixels += std::llround(blended);
}

// A cost estimate in pixels: 1000 opaque pixels and 500 blended ones at a weight of 2 give 2000.
double DrawList::RangeArea(std::size_t begin, std::size_t end, SDL_Rect area, double blendWeight) const {
    double sum = 0.0;
    for (std::size_t i = begin; i < end && i < commands_.size(); ++i) {
        sum += Area(commands_[i], area) * (commands_[i].opaque ? 1.0 : blendWeight);
    }
    return sum;
}

// Compares contents, not positions in the arrays, because the same draw usually sits at different
// offsets in two lists. Textures are compared by pointer, so repainted contents go unnoticed
// unless one of the draws is marked as drawn anew.
bool DrawList::SameDraw(std::size_t i, const DrawList& other, std::size_t j) const {
    const Command& a = commands_[i];
    const Command& b = other.commands_[j];
    if (a.drawnAnew || b.drawnAnew) return false;
    if (a.texture != b.texture || a.opaque != b.opaque || a.additive != b.additive || a.vertexCount != b.vertexCount ||
        a.indexCount != b.indexCount || (a.clip < 0) != (b.clip < 0)) {
        return false;
    }
    if (a.clip >= 0 &&
        !SDL_RectEquals(&clips_[static_cast<std::size_t>(a.clip)], &other.clips_[static_cast<std::size_t>(b.clip)])) {
        return false;
    }
    const auto sameVertex = [](const SDL_Vertex& u, const SDL_Vertex& v) {
        return u.position.x == v.position.x && u.position.y == v.position.y && u.color.r == v.color.r &&
               u.color.g == v.color.g && u.color.b == v.color.b && u.color.a == v.color.a &&
               u.tex_coord.x == v.tex_coord.x && u.tex_coord.y == v.tex_coord.y;
    };
    for (int k = 0; k < a.vertexCount; ++k) {
        if (!sameVertex(vertices_[static_cast<std::size_t>(a.firstVertex + k)],
                        other.vertices_[static_cast<std::size_t>(b.firstVertex + k)])) {
            return false;
        }
    }
    for (int k = 0; k < a.indexCount; ++k) {
        if (indices_[static_cast<std::size_t>(a.firstIndex + k)] !=
            other.indices_[static_cast<std::size_t>(b.firstIndex + k)]) {
            return false;
        }
    }
    return true;
}

// Counts how many draws match in a row, this list from `begin` and the other from its start. A
// `begin` at or past the end gives 0.
std::size_t DrawList::SameRun(std::size_t begin, const DrawList& other) const {
    std::size_t n = 0;
    while (begin + n < commands_.size() && n < other.commands_.size() && SameDraw(begin + n, other, n)) ++n;
    return n;
}

// `other` must be a different list, as this one is emptied first. Copying through Add gives the
// commands fresh offsets into this list's own arrays, so any range can be taken.
void DrawList::CopyFrom(const DrawList& other, std::size_t begin, std::size_t end) {
    Clear();
    for (std::size_t i = begin; i < end && i < other.commands_.size(); ++i) {
        const Command& c = other.commands_[i];
        Add(c.texture, &other.vertices_[static_cast<std::size_t>(c.firstVertex)], c.vertexCount,
            c.indexCount > 0 ? &other.indices_[static_cast<std::size_t>(c.firstIndex)] : nullptr, c.indexCount,
            c.clip >= 0 ? &other.clips_[static_cast<std::size_t>(c.clip)] : nullptr, c.additive);
        // Add was not given the opaque area here and cannot work out the hiding rectangle, so it
        // is carried over by hand, as is the mark. `back()` is the command just copied: stored
        // commands have at least one vertex, so Add does not refuse them.
        commands_.back().hides = c.hides;
        commands_.back().inside = c.inside;
        commands_.back().drawnAnew = c.drawnAnew;
    }
}

// Applies to the latest command, so it has to be called right after the Add it concerns. SameDraw
// then reports that draw as different even when all its values match, and Changed includes its
// bounds.
void DrawList::MarkLastDrawnAnew() {
    if (!commands_.empty()) commands_.back().drawnAnew = true;
}

}  // namespace wd
