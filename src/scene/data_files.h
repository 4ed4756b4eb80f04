// Reading the JSON files under data/ with clear errors: every failure is a
// DataError whose message names the file and the entry.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/geometry.h"
#include "platform/library.h"
#include "scene/game_scene.h"

namespace wd {

using Json = nlohmann::json;

// A JSON value together with where it came from, for messages.
class DataNode {
public:
    DataNode(const Json& value, std::string file, std::string where)
        : value_(&value), file_(std::move(file)), where_(std::move(where)) {}

    const Json& Value() const { return *value_; }
    const std::string& File() const { return file_; }
    const std::string& Where() const { return where_; }

    [[noreturn]] void Fail(const std::string& problem) const;

    bool Has(const std::string& key) const;
    DataNode At(const std::string& key) const;     // required member
    DataNode At(std::size_t index) const;          // array element
    std::size_t Size() const;                      // array length (fails when not an array)
    void RequireObject() const;
    // Fails for any member outside `allowed` (catches typos in data).
    void OnlyKeys(const std::vector<std::string>& allowed) const;

    std::string String() const;
    int Int() const;
    double Number() const;
    bool Bool() const;
    std::vector<std::string> Strings() const;
    Vec2 Pair() const;                 // [x, y]
    Color ColorValue() const;          // "#RRGGBB[AA]" or a colour name

    // Optional members with defaults.
    std::string String(const std::string& key, const std::string& fallback) const;
    double Number(const std::string& key, double fallback) const;
    int Int(const std::string& key, int fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    Vec2 Pair(const std::string& key, Vec2 fallback) const;
    Color ColorValue(const std::string& key, Color fallback) const;

private:
    const Json* value_;
    std::string file_;
    std::string where_;
};

// A parsed JSON file that keeps its text's origin for messages.
class DataFile {
public:
    // `relative` is the path below the data folder, e.g. "scene/main.json".
    DataFile(const std::string& dataDir, const std::string& relative);
    DataNode Root() const { return DataNode(json_, relative_, ""); }
    const std::string& Name() const { return relative_; }

private:
    std::string relative_;
    Json json_;
};

// Every file with `extension` below data/<folder>, as paths relative to the
// data folder, sorted.
std::vector<std::string> ListDataFiles(const std::string& dataDir, const std::string& folder,
                                       const std::string& extension);

// Loads data/videos/*.json and data/animations/*.json into the library (the
// pictures must be in it already).
void LoadClips(const std::string& dataDir, MediaLibrary& media);

}  // namespace wd
