// The command line of the game: what the player (or a script) asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wd {

struct CommandLine {
    enum class Mode { Window, Screenshot, Console, Simulate, ExportSave, ImportSave, Help, Version, Translate };
    Mode mode = Mode::Window;

    std::string savePath;               // empty: DefaultSavePath()
    // The folder of the settings file; empty: DefaultSettingsDir() for the
    // window, and default settings in memory for the headless modes.
    std::string configDir;
    std::optional<std::uint64_t> seed;  // none: from entropy
    std::string screenshotFile;         // Mode::Screenshot
    double screenshotAfter = 1.0;       // seconds of game time before the picture
    std::string consoleFile;            // Mode::Console; empty: standard input
    int simulateBanner = 0;             // Mode::Simulate: banner kind 0 to 3
    long long simulateWishes = 0;       // Mode::Simulate: how many wishes
    std::string backupFile;             // Mode::ExportSave, ImportSave: the JSON backup

    // Mode::Translate: the language codes, the tail (none: the whole file),
    // and what overrides data/settings/translate.json (empty: the setting).
    std::string translateFrom;
    std::string translateTo;
    std::optional<int> translateTail;
    std::string translateService;
    std::string translateOut;
    std::string translateKeyFile;
    bool diagnostics = false;           // the diagnostics corner (memory in use) is shown
    bool demo = false;                  // the demo loop plays by itself, on a copy of the progress
};

struct ParsedCommandLine {
    std::optional<CommandLine> line;  // set when the arguments made sense
    std::string error;                // one line, otherwise
};

// Parses the arguments after the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text (several lines, ending in a newline).
std::string UsageText();
// "wishes-dishes 0.1.0"
std::string VersionText();

}  // namespace wd
