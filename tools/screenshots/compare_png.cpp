// Compares two folders of screenshots pixel by pixel, picture by picture:
// how many pixels differ, by how much at most, and where. A change to the
// renderer that should not change the look must leave these at zero, or
// show only differences of a step or two in a colour channel.
//
//   g++ -O2 -std=c++20 tools/screenshots/compare_png.cpp -o /tmp/compare_png \
//       $(pkg-config --cflags --libs sdl2 SDL2_image)
//   /tmp/compare_png BEFORE_DIR AFTER_DIR [DIFF_DIR]
//
// With DIFF_DIR, each picture that differs gets a mask there: black where
// the two agree, white where they do not. The exit status is 0 when every
// picture in BEFORE_DIR has a twin in AFTER_DIR of the same size.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

SDL_Surface* LoadRgba(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BEFORE_DIR AFTER_DIR [DIFF_DIR]\n", argv[0]);
        return 2;
    }
    const fs::path before = argv[1];
    const fs::path after = argv[2];
    const fs::path diffs = argc > 3 ? fs::path(argv[3]) : fs::path();
    if (!diffs.empty()) fs::create_directories(diffs);

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(before)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    int status = 0;
    long long totalDiffering = 0;
    for (const fs::path& file : files) {
        const fs::path relative = fs::relative(file, before);
        SDL_Surface* a = LoadRgba(file);
        SDL_Surface* b = LoadRgba(after / relative);
        if (!a || !b || a->w != b->w || a->h != b->h) {
            std::printf("%-60s MISSING OR DIFFERENT SIZE\n", relative.c_str());
            status = 1;
            if (a) SDL_FreeSurface(a);
            if (b) SDL_FreeSurface(b);
            continue;
        }
        long long differing = 0;
        int most = 0;
        int x0 = a->w, y0 = a->h, x1 = -1, y1 = -1;
        SDL_Surface* mask = diffs.empty() ? nullptr : SDL_CreateRGBSurfaceWithFormat(0, a->w, a->h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < a->h; ++y) {
            const auto* ra = static_cast<const unsigned char*>(a->pixels) + y * a->pitch;
            const auto* rb = static_cast<const unsigned char*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w; ++x) {
                int worst = 0;
                for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(ra[x * 4 + c] - rb[x * 4 + c]));
                if (worst == 0) continue;
                ++differing;
                most = std::max(most, worst);
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
                if (mask) {
                    auto* m = static_cast<unsigned char*>(mask->pixels) + y * mask->pitch + x * 4;
                    m[0] = m[1] = m[2] = 255;
                }
            }
        }
        totalDiffering += differing;
        if (differing == 0) {
            std::printf("%-60s same\n", relative.c_str());
        } else {
            std::printf("%-60s %lld pixels differ, by at most %d, within (%d,%d)-(%d,%d)\n", relative.c_str(),
                        differing, most, x0, y0, x1, y1);
            if (mask) {
                for (int y = 0; y < mask->h; ++y) {
                    auto* row = static_cast<unsigned char*>(mask->pixels) + y * mask->pitch;
                    for (int x = 0; x < mask->w; ++x) row[x * 4 + 3] = 255;
                }
                const fs::path out = diffs / relative;
                fs::create_directories(out.parent_path());
                IMG_SavePNG(mask, out.c_str());
            }
        }
        if (mask) SDL_FreeSurface(mask);
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    std::printf("%zu pictures, %lld pixels differ in all\n", files.size(), totalDiffering);
    return status;
}
