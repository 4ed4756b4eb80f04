#include "app/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wd {

namespace {

// What an opaque texture's user data points at; nothing else uses it.
char opaqueMark = 0;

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

// Twice the signed area of a polygon.
double DoubleArea(const SDL_FPoint* points, int count) {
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
    for (int side = 0; side < 4 && count > 0; ++side) {
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const SDL_FPoint p = in[static_cast<std::size_t>(i)];
            const SDL_FPoint q = in[static_cast<std::size_t>((i + 1) % count)];
            const float dp = inside(side, p);
            const float dq = inside(side, q);
            if (dp >= 0 && kept < kMost) out[static_cast<std::size_t>(kept++)] = p;
            if ((dp >= 0) != (dq >= 0) && kept < kMost) {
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

void MarkOpaque(SDL_Texture* texture) {
    if (texture) SDL_SetTextureUserData(texture, &opaqueMark);
}

bool IsOpaque(const SDL_Texture* texture) {
    return texture != nullptr && SDL_GetTextureUserData(const_cast<SDL_Texture*>(texture)) == &opaqueMark;
}

bool SurfaceIsOpaque(SDL_Surface* surface) {
    if (!surface || !surface->format) return false;
    if (SDL_HasColorKey(surface)) return false;
    const SDL_PixelFormat* format = surface->format;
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

void DrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
}

void DrawList::Add(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount, const SDL_Rect* clip, bool additive) {
    if (vertexCount <= 0) return;
    Command command;
    command.texture = texture;
    command.firstVertex = static_cast<int>(vertices_.size());
    command.vertexCount = vertexCount;
    command.firstIndex = static_cast<int>(indices_.size());
    command.indexCount = indices ? indexCount : 0;
    if (clip) {
        if (clips_.empty() || !SDL_RectEquals(&clips_.back(), clip)) clips_.push_back(*clip);
        command.clip = static_cast<int>(clips_.size()) - 1;
    }
    command.additive = additive;
    command.opaque = !additive && (texture == nullptr || IsOpaque(texture));
    for (int i = 0; i < vertexCount && command.opaque; ++i) command.opaque = vertices[i].color.a == 255;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (indices) indices_.insert(indices_.end(), indices, indices + indexCount);
    commands_.push_back(command);
}

bool DrawList::Covers(const Command& command, SDL_Rect area) const {
    if (!command.opaque) return false;
    if (command.clip >= 0) {
        const SDL_Rect& clip = clips_[static_cast<std::size_t>(command.clip)];
        SDL_Rect inside;
        if (!SDL_IntersectRect(&clip, &area, &inside) || !SDL_RectEquals(&inside, &area)) return false;
    }
    // Only a rectangle square to the canvas: its four corners take two
    // values across and two down.
    if (command.vertexCount != 4) return false;
    const SDL_Vertex* v = &vertices_[static_cast<std::size_t>(command.firstVertex)];
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    for (int i = 0; i < 4; ++i) {
        if ((v[i].position.x != x0 && v[i].position.x != x1) || (v[i].position.y != y0 && v[i].position.y != y1)) {
            return false;
        }
    }
    // Both triangles must be drawn: the indices name all four corners.
    if (command.indexCount != 6) return false;
    const int* idx = &indices_[static_cast<std::size_t>(command.firstIndex)];
    std::array<bool, 4> used{};
    for (int i = 0; i < 6; ++i) {
        if (idx[i] < 0 || idx[i] > 3) return false;
        used[static_cast<std::size_t>(idx[i])] = true;
    }
    if (!(used[0] && used[1] && used[2] && used[3])) return false;
    return x0 <= static_cast<float>(area.x) && y0 <= static_cast<float>(area.y) &&
           x1 >= static_cast<float>(area.x + area.w) && y1 >= static_cast<float>(area.y + area.h);
}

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
    for (int i = 0; i + 2 < corners; i += 3) {
        const int a = idx ? idx[i] : i;
        const int b = idx ? idx[i + 1] : i + 1;
        const int c = idx ? idx[i + 2] : i + 2;
        area += TriangleAreaWithin(v[a].position, v[b].position, v[c].position, r);
    }
    return area;
}

std::optional<std::size_t> DrawList::LastCovering(SDL_Rect area) const {
    for (std::size_t i = commands_.size(); i-- > 0;) {
        if (Covers(commands_[i], area)) return i;
    }
    return std::nullopt;
}

void DrawList::Send(SDL_Renderer* target, SDL_Rect area, bool alwaysClear, FrameStats& stats) const {
    const std::optional<std::size_t> covering = LastCovering(area);
    if (!covering || alwaysClear) ClearCanvas(target, area, stats);
    const std::size_t first = covering.value_or(0);
    stats.hiddenDraws += static_cast<int>(first);
    SendRange(target, area, first, commands_.size(), stats);
}

void DrawList::ClearCanvas(SDL_Renderer* target, SDL_Rect area, FrameStats& stats) {
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    SDL_RenderClear(target);
    stats.cleared = true;
    stats.paintedPixels += static_cast<std::int64_t>(area.w) * area.h;
}

void DrawList::SendRange(SDL_Renderer* target, SDL_Rect area, std::size_t begin, std::size_t end,
                         FrameStats& stats) const {
    double painted = 0.0;
    double blended = 0.0;
    int clip = -1;
    SDL_RenderSetClipRect(target, nullptr);
    for (std::size_t i = begin; i < end && i < commands_.size(); ++i) {
        const Command& command = commands_[i];
        if (command.clip != clip) {
            clip = command.clip;
            SDL_RenderSetClipRect(target, clip >= 0 ? &clips_[static_cast<std::size_t>(clip)] : nullptr);
        }
        const SDL_BlendMode blend = command.additive ? SDL_BLENDMODE_ADD
                                    : command.opaque ? SDL_BLENDMODE_NONE
                                                     : SDL_BLENDMODE_BLEND;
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
    stats.paintedPixels += std::llround(painted);
    stats.blendedPixels += std::llround(blended);
}

double DrawList::RangeArea(std::size_t begin, std::size_t end, SDL_Rect area) const {
    double sum = 0.0;
    for (std::size_t i = begin; i < end && i < commands_.size(); ++i) sum += Area(commands_[i], area);
    return sum;
}

bool DrawList::SameDraw(std::size_t i, const DrawList& other, std::size_t j) const {
    const Command& a = commands_[i];
    const Command& b = other.commands_[j];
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

std::size_t DrawList::SameRun(std::size_t begin, const DrawList& other) const {
    std::size_t n = 0;
    while (begin + n < commands_.size() && n < other.commands_.size() && SameDraw(begin + n, other, n)) ++n;
    return n;
}

void DrawList::CopyFrom(const DrawList& other, std::size_t begin, std::size_t end) {
    Clear();
    for (std::size_t i = begin; i < end && i < other.commands_.size(); ++i) {
        const Command& c = other.commands_[i];
        Add(c.texture, &other.vertices_[static_cast<std::size_t>(c.firstVertex)], c.vertexCount,
            c.indexCount > 0 ? &other.indices_[static_cast<std::size_t>(c.firstIndex)] : nullptr, c.indexCount,
            c.clip >= 0 ? &other.clips_[static_cast<std::size_t>(c.clip)] : nullptr, c.additive);
    }
}

}  // namespace wd
