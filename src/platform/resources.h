// Text resources by name from the data folder, and appending lines to a
// text file.
#pragma once

#include <optional>
#include <string>

namespace wd {

class Resources {
public:
    explicit Resources(std::string dataDir) : dataDir_(std::move(dataDir)) {}

    const std::string& DataDir() const { return dataDir_; }
    // "Languages/en" reads <data>/Languages/en.txt (or the exact name when it
    // has an extension). Names that climb out of the data folder are refused.
    std::optional<std::string> LoadText(const std::string& name) const;
    // Absolute path of a file under the data folder (no existence check).
    std::string PathOf(const std::string& relative) const;

    // Appends `line` and a newline to `path`, creating the file. False on failure.
    static bool AppendLine(const std::string& path, const std::string& line);

private:
    std::string dataDir_;
};

// Finds the data folder: $WISHES_DISHES_DATA, then the installed
// <prefix>/share/wishes-dishes next to the program, then the build tree.
std::string FindDataDir(const std::string& programPath);

}  // namespace wd
