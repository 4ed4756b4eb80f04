// The built data folder: every picture, sound and video clip the build made
// must be something the game can load and show or play.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation.h"
#include "platform/library.h"

namespace {

namespace fs = std::filesystem;

// The build passes this path in as a macro; the tests reach the data folder and the icon folder
// beside it through it.
const fs::path kData = WD_TEST_DATA_DIR;

// Files below data/<folder> with the extension, as names ("ui/button_gold").
std::vector<std::string> NamesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    const fs::path root = kData / folder;
    // A missing folder gives an empty list, where the iterator below would throw, so a caller has
    // to check that it found something.
    if (!fs::is_directory(root)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // The extension includes its dot and is compared exactly, so ".PNG" does not count as
        // ".png".
        if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
        // The path is cut to the part below the root, loses its last extension and gets forward
        // slashes on every platform: pictures/ui/button_gold.png becomes "ui/button_gold". Callers
        // add the extension again to open the file.
        std::string name = fs::relative(entry.path(), root).replace_extension().generic_string();
        names.push_back(name);
    }
    // Directory iteration has no promised order; sorting keeps the order of failures the same from
    // run to run.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(BuiltPictures, EveryPngHasASaneSizeAndTheKeyArtItsOwnSize) {
    const auto names = NamesIn("pictures", ".png");
    // Without this an empty folder would pass, since the loop below would have nothing to check.
    ASSERT_FALSE(names.empty()) << "no pictures in " << kData;
    for (const auto& name : names) {
        int width = 0, height = 0;
        // A size that cannot be read ends the test here, because the range check below would only
        // judge the zeros set above.
        ASSERT_TRUE(wd::ReadPngSize((kData / "pictures" / (name + ".png")).string(), width, height)) << name;
        // Both limits are allowed: 8 and 4096 pass, 7 and 4097 fail.
        EXPECT_TRUE(width >= 8 && width <= 4096 && height >= 8 && height <= 4096)
            << name << " is " << width << "x" << height;
    }

    struct Expected {
        fs::path file;
        int width, height;
    };
    // These files must match to the pixel. The last entry climbs out of the data folder, so the
    // icon folder has to lie next to it.
    const Expected expected[] = {
        {kData / "pictures/backgrounds/night_sky.png", 1920, 1080},
        {kData / "pictures/ui/wallet_panel.png", 420, 84},
        {kData / "pictures/ui/button_gold.png", 480, 120},
        {kData / "pictures/ui/button_round.png", 96, 96},
        {kData / "pictures/icons/aurelite.png", 96, 96},
        {kData / "pictures/icons/wish_event.png", 96, 96},
        {kData / "pictures/rarity/card_bg_5.png", 240, 600},
        {kData / "pictures/rarity/star.png", 48, 48},
        {kData / "../icon/wishes-dishes.png", 256, 256},
    };
    for (const auto& [file, width, height] : expected) {
        int w = 0, h = 0;
        ASSERT_TRUE(wd::ReadPngSize(file.string(), w, h)) << file;
        EXPECT_EQ(w, width) << file;
        EXPECT_EQ(h, height) << file;
    }
}

// A mono 16-bit PCM WAV read by hand, chunk by chunk.
struct Wav {
    // These stay 0 until a "fmt " chunk has been read.
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<std::int16_t> samples;
};

// Works from the highest byte down, shifting the value so far by eight bits each time: the bytes
// 44 AC 00 00 (hex) give 0, 0, 172, then 172 * 256 + 68 = 44100. The caller must make sure that
// `count` bytes exist at `at`, and count may be at most 4.
std::uint32_t LittleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// Walks the chunks until the first "data" chunk and returns true there; on failure it returns
// false with the reason in `error`. Samples are appended, so `wav` should be fresh.
bool ReadWav(const fs::path& file, Wav& wav, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yields no bytes and is reported as "not a RIFF/WAVE file".
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    // The length is tested first, so the two four-byte names are only taken from bytes that exist.
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    // Chunks start after the 12-byte header. Each has a four-byte id and a four-byte size, so
    // fewer than 8 remaining bytes end the walk.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
        const std::size_t size = LittleEndian(bytes, at + 4, 4);
        // This has to come before the body is read, as LittleEndian does no range check of its
        // own.
        if (at + 8 + size > bytes.size()) {
            error = "chunk \"" + id + "\" runs past the end";
            return false;
        }
        // The last field read ends 16 bytes into the body, hence the minimum size. A shorter "fmt
        // " chunk is skipped like an unknown one, and the data chunk after it is then refused.
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(LittleEndian(bytes, at + 8, 2));
            wav.channels = static_cast<int>(LittleEndian(bytes, at + 10, 2));
            wav.rate = static_cast<int>(LittleEndian(bytes, at + 12, 4));
            wav.bits = static_cast<int>(LittleEndian(bytes, at + 22, 2));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "data before fmt";
                return false;
            }
            // An odd last byte is left out. The cast restores the sign: 65535 becomes -1. Samples
            // are read as 16-bit whatever wav.bits says, so the caller has to check that field.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(LittleEndian(bytes, at + 8 + i, 2)));
            }
            return true;
        }
        // Chunk bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
        // Without the padding byte the next id would be read one byte too early.
        at += 8 + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

TEST(BuiltSounds, EveryWavIsMonoPcmAudibleAndNotClipping) {
    const auto names = NamesIn("sounds", ".wav");
    for (const std::string needed : {"click", "open_panel", "wish_chime", "coin"}) {
        // With no sounds folder the list is empty, and these checks are the ones that fail.
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << "missing sound " << needed;
    }
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        Wav wav;
        std::string error;
        ASSERT_TRUE(ReadWav(kData / "sounds" / (name + ".wav"), wav, error)) << error;
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, 44100);
        EXPECT_EQ(wav.bits, 16);
        // Samples per second equal the rate only for one channel, which is checked above. The
        // fixed rate also avoids a division by zero when the header's rate is wrong.
        const double seconds = static_cast<double>(wav.samples.size()) / 44100.0;
        EXPECT_TRUE(seconds > 0.02 && seconds < 10.0) << seconds << " s";

        int peak = 0, runAtTop = 0, longestRunAtTop = 0;
        for (const std::int16_t sample : wav.samples) {
            // The level is held as an int because -32768 becomes 32768, one more than 16 bits can
            // hold.
            const int level = std::abs(static_cast<int>(sample));
            peak = std::max(peak, level);
            // A quieter sample resets the run: levels 32700, 32767, 100 give runs of 1, 2, 0, and
            // the longest stays 2.
            runAtTop = level >= 32700 ? runAtTop + 1 : 0;
            longestRunAtTop = std::max(longestRunAtTop, runAtTop);
        }
        // Integer division makes the limit 3276, so a peak of 3277 is the quietest that passes.
        EXPECT_GT(peak, 32768 / 10) << "too quiet or silent";
        EXPECT_LT(peak, 32440) << "no headroom (peak above -0.1 dBFS)";
        EXPECT_EQ(longestRunAtTop, 0) << "clipped";
        // The game's own reader must agree with the length counted by hand above.
        EXPECT_NEAR(wd::ReadWavSeconds((kData / "sounds" / (name + ".wav")).string()), seconds, 1e-6);
    }
}

// A string field of a layer, or `fallback` when it has none.
std::string Field(const nlohmann::json& layer, const char* key, const std::string& fallback) {
    // A key that is present but holds something other than a string also gives the fallback.
    const auto found = layer.find(key);
    return found != layer.end() && found->is_string() ? found->get<std::string>() : fallback;
}

wd::AnimationTrack TrackFrom(const nlohmann::json& keys) {
    wd::AnimationTrack track;
    // Each key is an array of time and value, in that order; further elements are ignored and a
    // shorter array throws.
    for (const auto& key : keys) track.keys.push_back({key.at(0).get<double>(), key.at(1).get<float>()});
    return track;
}

TEST(BuiltVideos, EveryClipParsesNamesBuiltPicturesAndLoopsWithoutAJump) {
    const auto names = NamesIn("videos", ".json");
    EXPECT_NE(std::find(names.begin(), names.end(), "idle_sky"), names.end());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        std::ifstream in(kData / "videos" / (name + ".json"));
        nlohmann::json clip;
        ASSERT_NO_THROW(clip = nlohmann::json::parse(in));
        const double seconds = clip.at("seconds").get<double>();
        // With a length of 0 the loop check would compare time 0 with itself and pass for any
        // track.
        ASSERT_GT(seconds, 0);
        for (const auto& layer : clip.at("layers")) {
            // A layer without a kind counts as a picture, and must then name one, or the at()
            // below throws.
            const std::string kind = Field(layer, "kind", "picture");
            const std::string label = Field(layer, "picture", kind);
            if (kind == "picture") {
                const std::string picture = layer.at("picture").get<std::string>();
                EXPECT_TRUE(fs::is_regular_file(kData / "pictures" / (picture + ".png")))
                    << "no picture " << picture;
            }
            // Only the idle backgrounds loop; the falling stars and the reveal
            // backdrops play once.
            if (!layer.contains("tracks") || name.rfind("idle_", 0) != 0) continue;
            // A layer seen at the loop point must be where it started, or the
            // loop shows a jump; a hidden layer may move while hidden.
            const auto& tracks = layer.at("tracks");
            // A layer without an opacity track counts as fully visible, so its other tracks are
            // checked.
            const auto opacity = [&](double time) {
                return tracks.contains("opacity") ? TrackFrom(tracks.at("opacity")).Evaluate(time) : 1.0f;
            };
            // Both ends must be hidden to skip the layer. One that is hidden at 0 and visible at
            // the end goes on, and its opacity track fails below.
            if (opacity(0) == 0.0f && opacity(seconds) == 0.0f) continue;
            for (const auto& [property, keys] : tracks.items()) {
                const wd::AnimationTrack track = TrackFrom(keys);
                // Values are compared as plain numbers, so a track running from 0 to 360 counts as
                // a jump.
                EXPECT_NEAR(track.Evaluate(0), track.Evaluate(seconds), 1e-4)
                    << "layer " << label << " " << property;
            }
        }
    }
}

}  // namespace
