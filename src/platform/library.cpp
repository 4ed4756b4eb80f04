/*
 * Finds PNG and WAV files below a folder, reads just enough of each for its pixel size or its
 * length, and keeps the results in maps by name. The folder calls list the files with FindFiles,
 * measure them one by one and pass each entry to the call that adds a single item, which stores it
 * through Put. Lookups return null for an unknown name. Entries live behind unique_ptr, so
 * replacing one changes the object that earlier pointers already refer to.
 */
#include "platform/library.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace wd {

namespace fs = std::filesystem;

namespace {

std::string Lowercase(std::string text) {
    for (char& c : text) {
        // Only ASCII letters change, whatever the locale, so ".PNG" and ".Png" both match ".png".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

struct FoundFile {
    std::string name;  // relative, '/'-separated, no extension
    std::string file;  // absolute path
};

// Every file below `folder` with the extension `extension` (lowercase, with
// the dot), sorted by name so the order never depends on the file system.
std::vector<FoundFile> FindFiles(const std::string& folder, const std::string& extension) {
    std::vector<FoundFile> found;
    std::error_code error;
    // A folder that does not exist gives an empty list rather than an exception, so the callers
    // add nothing and return 0.
    if (!fs::is_directory(folder, error)) return found;
    const fs::path root = fs::absolute(folder, error).lexically_normal();
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied,
                                             error),
         end;
         !error && it != end; it.increment(error)) {
        // An entry whose type cannot be read is passed over: the increment that follows sets the
        // error afresh, so only a failure to walk the folders ends the loop and throws below.
        if (!it->is_regular_file(error)) continue;
        const fs::path& path = it->path();
        if (Lowercase(path.extension().string()) != extension) continue;
        fs::path relative = path.lexically_relative(root);
        relative.replace_extension();
        found.push_back({relative.generic_string(), path.string()});
    }
    if (error) {
        throw std::runtime_error("cannot list the folder " + folder + ": " + error.message());
    }
    std::sort(found.begin(), found.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    return found;
}

// Each byte is widened before its shift, since a byte of 0x80 or more moved up 24 places would not
// fit a signed int. The bytes 00 00 01 00 give 256 here and 65536 in the little-endian reader.
std::uint32_t ReadBigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::uint32_t ReadLittleEndian32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
           (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
}

std::uint16_t ReadLittleEndian16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

bool ReadBytes(std::ifstream& in, unsigned char* into, std::size_t count) {
    in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

// The length of a PCM (or float) WAV file, or nothing when it is not one.
std::optional<double> WavSeconds(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    // A failed tellg returns -1, which as an unsigned size would be enormous; it becomes 0, and
    // the chunk loop does not run.
    const auto fileSize = static_cast<std::uint64_t>(std::max<std::streamoff>(0, in.tellg()));
    in.seekg(0, std::ios::beg);

    unsigned char header[12];
    if (!ReadBytes(in, header, sizeof header)) return std::nullopt;
    if (std::string(reinterpret_cast<char*>(header), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(header) + 8, 4) != "WAVE") {
        return std::nullopt;
    }

    bool haveFormat = false;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint64_t position = sizeof header;
    // Chunks are found by walking from header to header, whatever stands between "fmt " and
    // "data". The condition also guarantees that body is at most fileSize, so the subtraction for
    // a truncated data chunk cannot wrap below zero.
    while (position + 8 <= fileSize) {
        unsigned char chunk[8];
        in.seekg(static_cast<std::streamoff>(position));
        if (!ReadBytes(in, chunk, sizeof chunk)) return std::nullopt;
        const std::string id(reinterpret_cast<char*>(chunk), 4);
        const std::uint64_t size = ReadLittleEndian32(chunk + 4);
        const std::uint64_t body = position + 8;
        if (id == "fmt ") {
            unsigned char format[16];
            if (size < sizeof format || !ReadBytes(in, format, sizeof format)) return std::nullopt;
            const std::uint16_t encoding = ReadLittleEndian16(format);
            // 1 integer PCM, 3 float PCM, 0xFFFE the extensible form of either.
            if (encoding != 1 && encoding != 3 && encoding != 0xFFFE) return std::nullopt;
            sampleRate = ReadLittleEndian32(format + 4);
            blockAlign = ReadLittleEndian16(format + 12);
            if (sampleRate == 0 || blockAlign == 0) return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            // A truncated file plays what it has.
            const std::uint64_t bytes = std::min(size, fileSize - body);
            // The integer division by blockAlign, the bytes of one sample across all channels,
            // drops an incomplete last sample. With 176,400 bytes, a blockAlign of 4 and a rate of
            // 44,100, that is 44,100 samples or 1.0 second.
            return static_cast<double>(bytes / blockAlign) / static_cast<double>(sampleRate);
        }
        // A body of 5 bytes at offset 20 puts the next header at 26.
        position = body + size + (size & 1u);  // chunks are padded to an even size
    }
    return std::nullopt;
}

}  // namespace

// The first unreadable picture ends the call with an exception, but those added before it stay in
// the library. The result counts files, including ones that replaced an entry of the same name.
int MediaLibrary::AddPictures(const std::string& folder) {
    int added = 0;
    for (const FoundFile& found : FindFiles(folder, ".png")) {
        Picture picture{found.name, found.file, 0, 0};
        if (!ReadPngSize(found.file, picture.width, picture.height)) {
            throw std::runtime_error("the picture " + found.file + " is not a readable PNG file");
        }
        AddPicture(std::move(picture));
        ++added;
    }
    return added;
}

int MediaLibrary::AddSounds(const std::string& folder) {
    int added = 0;
    for (const FoundFile& found : FindFiles(folder, ".wav")) {
        const std::optional<double> seconds = WavSeconds(found.file);
        if (!seconds) {
            throw std::runtime_error("the sound " + found.file + " is not a readable PCM WAV file");
        }
        AddSound(SoundClip{found.name, found.file, *seconds});
        ++added;
    }
    return added;
}

namespace {

// Adds or replaces by name. A replaced entry keeps its address, since
// widgets hold pointers to what the library gave them.
template <typename Item>
Item& Put(std::map<std::string, std::unique_ptr<Item>>& items, Item item) {
    auto& slot = items[item.name];
    if (slot) {
        *slot = std::move(item);
    } else {
        slot = std::make_unique<Item>(std::move(item));
    }
    return *slot;
}

template <typename Item>
const Item* Find(const std::map<std::string, std::unique_ptr<Item>>& items,
                 const std::string& name) {
    const auto found = items.find(name);
    return found == items.end() ? nullptr : found->second.get();
}

}  // namespace

Picture& MediaLibrary::AddPicture(Picture picture) { return Put(pictures_, std::move(picture)); }
SoundClip& MediaLibrary::AddSound(SoundClip clip) { return Put(sounds_, std::move(clip)); }
VideoClip& MediaLibrary::AddVideo(VideoClip clip) { return Put(videos_, std::move(clip)); }
AnimationClip& MediaLibrary::AddAnimation(AnimationClip clip) {
    return Put(animations_, std::move(clip));
}

const Picture* MediaLibrary::FindPicture(const std::string& name) const {
    return Find(pictures_, name);
}
const SoundClip* MediaLibrary::FindSound(const std::string& name) const {
    return Find(sounds_, name);
}
const VideoClip* MediaLibrary::FindVideo(const std::string& name) const {
    return Find(videos_, name);
}
const AnimationClip* MediaLibrary::FindAnimation(const std::string& name) const {
    return Find(animations_, name);
}

std::vector<std::string> MediaLibrary::PictureNames() const {
    std::vector<std::string> names;
    names.reserve(pictures_.size());
    for (const auto& entry : pictures_) names.push_back(entry.first);
    return names;
}

// Leaves width and height untouched when it returns false. The 24 bytes are the signature (8), the
// chunk length (4), its type (4), the width (4) and the height (4), the numbers being big-endian.
bool ReadPngSize(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // Signature, then the first chunk, which must be a 13-byte IHDR.
    unsigned char header[24];
    if (!ReadBytes(in, header, sizeof header)) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, header)) return false;
    if (ReadBigEndian32(header + 8) != 13) return false;
    if (std::string(reinterpret_cast<char*>(header) + 12, 4) != "IHDR") return false;
    const std::uint32_t w = ReadBigEndian32(header + 16);
    const std::uint32_t h = ReadBigEndian32(header + 20);
    // Zero is not a valid PNG dimension, and a value above 0x7fffffff would not fit the int it is
    // cast to.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// A readable file with an empty data chunk also gives 0, so the result alone does not tell it from
// an unreadable one.
double ReadWavSeconds(const std::string& file) {
    return WavSeconds(file).value_or(0.0);
}

}  // namespace wd
