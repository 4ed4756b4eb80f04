/*
 * Turns JSON text from the data folder into checked values and clips. A DataNode only points at a
 * value inside a parsed tree and carries the file name and the path walked to reach it; At extends
 * that path step by step, so a failed check deep in a file can say where it happened. DataFile
 * owns the tree, and its nodes must not outlive it. LoadClips lists the files, opens each as a
 * DataFile and lets the video or animation reader copy what it needs into a clip before the tree
 * goes away.
 */
#include "scene/data_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/json_input.h"

namespace wd {

namespace fs = std::filesystem;

// Builds messages such as "data/videos/a.json: layers[2].size: should be a pair of numbers [x,
// y]". At the root the path is empty and its part is left out.
void DataNode::Fail(const std::string& problem) const {
    std::string message = "data/" + file_;
    if (!where_.empty()) message += ": " + Excerpt(where_, 200);
    message += ": " + problem;
    throw DataError(message);
}

// Answers false for a value that is not an object instead of failing. A member set to null counts
// as present, so the readers with a fallback fail on it rather than use the fallback.
bool DataNode::Has(const std::string& key) const {
    return value_->is_object() && value_->contains(key);
}

DataNode DataNode::At(const std::string& key) const {
    RequireObject();
    // The check has to come before the lookup, because operator[] on a const nlohmann::json is
    // undefined for a missing key.
    if (!value_->contains(key)) Fail("missing \"" + key + "\"");
    // The new node points into the same tree, nothing is copied. Stepping through "layers", 2 and
    // "size" gives the path "layers[2].size".
    return DataNode((*value_)[key], file_, where_.empty() ? key : where_ + "." + key);
}

DataNode DataNode::At(std::size_t index) const {
    if (!value_->is_array()) Fail("should be a list");
    if (index >= value_->size()) Fail("has no entry " + std::to_string(index));
    return DataNode((*value_)[index], file_, where_ + "[" + std::to_string(index) + "]");
}

std::size_t DataNode::Size() const {
    if (!value_->is_array()) Fail("should be a list");
    return value_->size();
}

void DataNode::RequireObject() const {
    if (!value_->is_object()) Fail("should be an object ({...})");
}

void DataNode::OnlyKeys(const std::vector<std::string>& allowed) const {
    RequireObject();
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        // Stops at the first unknown key and lists the allowed ones in the message.
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
            std::string list;
            for (const std::string& key : allowed) list += (list.empty() ? "" : ", ") + key;
            Fail("unknown key \"" + it.key() + "\" (expected one of: " + list + ")");
        }
    }
}

std::string DataNode::String() const {
    if (!value_->is_string()) Fail("should be a string");
    return value_->get<std::string>();
}

int DataNode::Int() const {
    // A number written with a fraction, even 3.0, is parsed as floating point and refused here.
    if (!value_->is_number_integer()) Fail("should be a whole number");
    // Read wide first so the range check sees the value before it is narrowed: 3000000000 fails
    // instead of turning into some other int.
    const long long v = value_->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) Fail("is out of range");
    return static_cast<int>(v);
}

double DataNode::Number() const {
    // Whole numbers pass too, so 2 and 2.0 both work.
    if (!value_->is_number()) Fail("should be a number");
    return value_->get<double>();
}

bool DataNode::Bool() const {
    if (!value_->is_boolean()) Fail("should be true or false");
    return value_->get<bool>();
}

std::vector<std::string> DataNode::Strings() const {
    std::vector<std::string> out;
    const std::size_t n = Size();
    // Going through At gives each element its own index in the path, so a wrong entry is named by
    // itself.
    for (std::size_t i = 0; i < n; ++i) out.push_back(At(i).String());
    return out;
}

Vec2 DataNode::Pair() const {
    // The size is tested before the elements are touched, and a wrong element is reported against
    // the whole pair.
    if (!value_->is_array() || value_->size() != 2 || !(*value_)[0].is_number() ||
        !(*value_)[1].is_number()) {
        Fail("should be a pair of numbers [x, y]");
    }
    return {(*value_)[0].get<float>(), (*value_)[1].get<float>()};
}

Color DataNode::ColorValue() const {
    const std::string text = String();
    const auto color = ParseColor(text);
    if (!color) Fail("\"" + text + "\" is not a colour (#RRGGBB, #RRGGBBAA or a colour name)");
    return *color;
}

// In this and the overloads below, the fallback stands in only for a missing key. A member that is
// present with the wrong type still fails.
std::string DataNode::String(const std::string& key, const std::string& fallback) const {
    return Has(key) ? At(key).String() : fallback;
}
double DataNode::Number(const std::string& key, double fallback) const {
    return Has(key) ? At(key).Number() : fallback;
}
int DataNode::Int(const std::string& key, int fallback) const {
    return Has(key) ? At(key).Int() : fallback;
}
bool DataNode::Bool(const std::string& key, bool fallback) const {
    return Has(key) ? At(key).Bool() : fallback;
}
Vec2 DataNode::Pair(const std::string& key, Vec2 fallback) const {
    return Has(key) ? At(key).Pair() : fallback;
}
Color DataNode::ColorValue(const std::string& key, Color fallback) const {
    return Has(key) ? At(key).ColorValue() : fallback;
}

DataFile::DataFile(const std::string& dataDir, const std::string& relative) : relative_(relative) {
    const fs::path path = fs::path(dataDir) / relative;
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError("data/" + relative + ": cannot be read (missing file?)");
    std::stringstream text;
    text << in.rdbuf();
    JsonInput input = ReadJsonInput(text.str());
    if (input.error) throw DataError("data/" + relative + ": " + input.error->message);
    json_ = std::move(input.value);
}

std::vector<std::string> ListDataFiles(const std::string& dataDir, const std::string& folder,
                                       const std::string& extension) {
    std::vector<std::string> files;
    const fs::path base = fs::path(dataDir);
    const fs::path root = base / folder;
    std::error_code error;
    // A missing folder is not an error here: the list is empty and the caller simply loads
    // nothing.
    if (!fs::is_directory(root, error)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
        // The extension is compared with its dot and exact case, as in ".json".
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            // The generic form uses forward slashes on every platform, which keeps names and
            // messages the same and lets ClipName cut by length.
            files.push_back(fs::relative(entry.path(), base).generic_string());
        }
    }
    // Directory iteration has no specified order, so sorting is what makes the load order
    // repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

// Expects a path that starts with the folder and a slash and ends with the extension.
// "videos/intro/star.json" loses 7 characters in front and 5 behind, leaving "intro/star", so
// subfolders stay part of the clip's name.
std::string ClipName(const std::string& relative, const std::string& folder, const std::string& ext) {
    std::string name = relative.substr(folder.size() + 1);
    return name.substr(0, name.size() - ext.size());
}

// Reads an object that maps property names to lists of [time, value] pairs, one track per member.
// The path of each track is left for the caller to set.
std::vector<AnimationTrack> ReadTrackMap(const DataNode& tracks, bool allowShown) {
    tracks.RequireObject();
    std::vector<AnimationTrack> out;
    for (auto it = tracks.Value().begin(); it != tracks.Value().end(); ++it) {
        const DataNode keys = tracks.At(it.key());
        const auto property = ParseAnimatedProperty(it.key());
        // Shown is accepted for animations but refused for video layers, with the same message as
        // a name that does not parse.
        if (!property || (!allowShown && *property == AnimatedProperty::Shown)) {
            tracks.Fail("unknown property \"" + it.key() + "\"");
        }
        AnimationTrack track;
        track.property = *property;
        for (std::size_t i = 0; i < keys.Size(); ++i) {
            const Vec2 key = keys.At(i).Pair();
            // Equal times are allowed, only a step back fails: 0.5 after 0.5 passes, 0.4 after 0.5
            // does not.
            if (!track.keys.empty() && key.x < track.keys.back().time) {
                keys.At(i).Fail("keys must be in time order");
            }
            track.keys.push_back({key.x, key.y});
        }
        if (track.keys.empty()) keys.Fail("needs at least one key");
        out.push_back(std::move(track));
    }
    return out;
}

VideoClip ReadVideo(const DataFile& file, const std::string& name, const MediaLibrary& media) {
    const DataNode root = file.Root();
    root.OnlyKeys({"seconds", "background", "layers"});
    VideoClip clip;
    clip.name = name;
    clip.seconds = root.At("seconds").Number();
    if (!(clip.seconds > 0)) root.At("seconds").Fail("must be more than 0");
    clip.background = root.ColorValue("background", Color{0, 0, 0, 1});
    const DataNode layers = root.At("layers");
    for (std::size_t i = 0; i < layers.Size(); ++i) {
        const DataNode node = layers.At(i);
        node.OnlyKeys({"kind", "picture", "position", "size", "rotation", "tint", "count", "seed",
                       "minRadius", "maxRadius", "twinkle", "drift", "tracks"});
        VideoLayer layer;
        const std::string kind = node.String("kind", "picture");
        if (kind == "picture") {
            layer.kind = VideoLayer::Kind::Picture;
            const std::string picture = node.At("picture").String();
            // The layer keeps the library's pointer, so the picture has to be found now; a name
            // the library lacks stops the load.
            layer.picture = media.FindPicture(picture);
            if (layer.picture == nullptr) node.At("picture").Fail("no picture \"" + picture + "\"");
        } else if (kind == "stars") {
            layer.kind = VideoLayer::Kind::Stars;
            layer.count = node.At("count").Int();
            if (layer.count < 0 || layer.count > 5000) node.At("count").Fail("must be 0 to 5000");
        } else if (kind == "fill") {
            layer.kind = VideoLayer::Kind::Fill;
        } else {
            // The key surely exists here, since a missing kind defaults to "picture" and never
            // reaches this branch.
            node.At("kind").Fail("unknown kind \"" + kind + "\" (picture, stars or fill)");
        }
        // The default position is the middle of the 1920 by 1080 default size below; a picture
        // layer defaults to its picture's own size instead.
        layer.position = node.Pair("position", {960, 540});
        layer.size = node.Pair("size", layer.picture != nullptr
                                           ? Vec2{static_cast<float>(layer.picture->width),
                                                  static_cast<float>(layer.picture->height)}
                                           : Vec2{1920, 1080});
        layer.rotation = static_cast<float>(node.Number("rotation", 0));
        layer.tint = node.ColorValue("tint", Color::White());
        // A negative seed is valid and wraps to a large unsigned value.
        layer.seed = static_cast<unsigned>(node.Int("seed", 1));
        layer.minRadius = static_cast<float>(node.Number("minRadius", 1));
        layer.maxRadius = static_cast<float>(node.Number("maxRadius", 3));
        layer.twinkle = static_cast<float>(node.Number("twinkle", 0));
        layer.drift = node.Pair("drift", {0, 0});
        if (node.Has("tracks")) layer.tracks = ReadTrackMap(node.At("tracks"), false);
        clip.layers.push_back(std::move(layer));
    }
    return clip;
}

AnimationClip ReadAnimation(const DataFile& file, const std::string& name) {
    const DataNode root = file.Root();
    root.OnlyKeys({"length", "loop", "tracks"});
    AnimationClip clip;
    clip.name = name;
    clip.length = root.At("length").Number();
    // Zero is allowed here, unlike the length of a video.
    if (clip.length < 0) root.At("length").Fail("must not be negative");
    clip.loop = root.Bool("loop", false);
    const DataNode tracks = root.At("tracks");
    for (std::size_t i = 0; i < tracks.Size(); ++i) {
        const DataNode node = tracks.At(i);
        node.OnlyKeys({"path", "property", "keys"});
        const std::string property = node.At("property").String();
        // Rewrites the entry as an object with one member, the property name holding the keys, so
        // ReadTrackMap can parse it. The node only points at this local object, which must
        // therefore live until the track is read. A bad key is reported under the property's name
        // rather than under "keys".
        Json single = Json::object();
        single[property] = node.At("keys").Value();
        const DataNode wrapped(single, file.Name(), node.Where());
        // One member in means exactly one track out, or an exception, so front() always has an
        // element.
        AnimationTrack track = ReadTrackMap(wrapped, true).front();
        track.path = node.String("path", "");
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

}  // namespace

void LoadClips(const std::string& dataDir, MediaLibrary& media) {
    for (const std::string& relative : ListDataFiles(dataDir, "videos", ".json")) {
        // The tree lasts for one pass of the loop, which is enough because the clip holds copies
        // and no nodes.
        const DataFile file(dataDir, relative);
        media.AddVideo(ReadVideo(file, ClipName(relative, "videos", ".json"), media));
    }
    for (const std::string& relative : ListDataFiles(dataDir, "animations", ".json")) {
        const DataFile file(dataDir, relative);
        media.AddAnimation(ReadAnimation(file, ClipName(relative, "animations", ".json")));
    }
}

}  // namespace wd
