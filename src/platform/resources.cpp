/*
 * Finds the data folder and reads text out of it. FindDataDir takes the first candidate that holds
 * scene/main.json, and an empty string means that none did. LoadText checks the name before it
 * touches the disk, and a refused name, a file that will not open and a failed read all give the
 * same empty result.
 */
#include "platform/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace wd {

namespace fs = std::filesystem;

namespace {

// A name we are willing to look up: relative, no "..", no NUL.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    const fs::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Compared part by part, so "a/../b" is refused while a file called "a..b" is allowed.
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

// The error_code overload turns a failed lookup into false instead of an exception, so the search
// moves on to the next candidate.
bool IsDataDir(const fs::path& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_regular_file(folder / "scene" / "main.json", error);
}

// The program's own file: `programPath` when it names one, else the running executable.
fs::path ProgramFile(const std::string& programPath) {
    std::error_code error;
    // A bare name without a slash says nothing about the folder the program was started from, so
    // the running executable is asked instead.
    if (programPath.find('/') != std::string::npos) {
        const fs::path resolved = fs::weakly_canonical(programPath, error);
        if (!error) return resolved;
    }
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self;
}

}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& name) const {
    if (!IsSafeName(name)) return std::nullopt;
    fs::path relative(name);
    // "Languages/en" becomes "Languages/en.txt", but a name such as "notes.v2" counts as having an
    // extension and is opened as it stands.
    if (!relative.has_extension()) relative += ".txt";
    std::ifstream in(fs::path(dataDir_) / relative, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char buffer[4096];
    // The last, short block makes read fail although it delivered bytes; the gcount test keeps
    // them.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return text;
}

std::string Resources::PathOf(const std::string& relative) const {
    std::error_code error;
    fs::path path = fs::path(dataDir_) / relative;
    const fs::path absolute = fs::absolute(path, error);
    if (!error) path = absolute;
    return path.lexically_normal().string();
}

bool Resources::AppendLine(const std::string& path, const std::string& line) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return false;
    out << line << '\n';
    out.flush();
    return out.good();
}

std::string FindDataDir(const std::string& programPath) {
    std::vector<fs::path> candidates;
    if (const char* fromEnvironment = std::getenv("WISHES_DISHES_DATA");
        fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        candidates.emplace_back(fromEnvironment);
    }
    const fs::path program = ProgramFile(programPath);
    if (!program.empty()) {
        candidates.push_back(program.parent_path() / ".." / WD_INSTALL_REL_DATA_DIR);
    }
    candidates.emplace_back(WD_INSTALL_DATA_DIR);
    candidates.emplace_back(WD_BUILD_DATA_DIR);

    for (const auto& candidate : candidates) {
        if (!IsDataDir(candidate)) continue;
        std::error_code error;
        const fs::path resolved = fs::weakly_canonical(candidate, error);
        return (error ? candidate.lexically_normal() : resolved).string();
    }
    return {};
}

}  // namespace wd
