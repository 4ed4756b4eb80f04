// wishes-dishes: the game in a window, or headless for a screenshot or the
// automation console. See UsageText() in cli.cpp for the options.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL.h>

#include "app/audio.h"
#include "app/cli.h"
#include "app/console.h"
#include "app/gl_probe.h"
#include "app/renderer_choice.h"
#include "app/scene_host.h"
#include "app/screenshot.h"
#include "app/window.h"
#include "localisation/languages_manager.h"
#include "platform/house_adverts.h"
#include "platform/json_input.h"
#include "platform/media.h"
#include "platform/resources.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/system.h"
#include "save/save_file.h"
#include "scene/controllers.h"
#include "scene/game_scene.h"
#include "scene/wire_translate.h"
#include "wish/simulator.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;

int Fail(const std::string& message) {
    std::cerr << "error: " << wd::EscapeControls(message) << "\n";
    return kFailed;
}

// A player who starts the game from the desktop has no terminal to read:
// a reason not to start is shown in a message box too (when there is no
// display, the box fails quietly and the terminal line remains).
int FailToStart(const std::string& message) {
    const std::string shown = wd::EscapeControls(message);
    std::cerr << "error: " << shown << "\n";
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Wishes & Dishes cannot start", shown.c_str(), nullptr);
    return kFailed;
}

// The window's icon: next to the data folder in the build tree, or in the
// desktop's icon folder once installed.
std::string FindIcon(const std::string& dataDir) {
    namespace fs = std::filesystem;
    const fs::path data(dataDir);
    for (const fs::path& candidate : {data.parent_path() / "icon" / "wishes-dishes.png",
                                      data.parent_path() / "icons/hicolor/256x256/apps/wishes-dishes.png"}) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}

int RunScreenshot(wd::SceneHost& host, const wd::CommandLine& line) {
    host.Advance(line.screenshotAfter);
    std::string error;
    if (!wd::SaveScreenshot(host.Scene().GetEngine(), line.screenshotFile, error)) return Fail(error);
    return 0;
}

int RunConsoleMode(wd::SceneHost& host, std::istream& in) {
    wd::ConsoleHooks hooks;
    hooks.screenshot = [&host](const std::string& file, std::string& error) {
        return wd::SaveScreenshot(host.Scene().GetEngine(), file, error);
    };
    return wd::RunConsole(host, in, std::cout, hooks);
}

// Rolls the wishes through the game's own wish controller, on the game's
// own tables, from a fresh state; nothing is saved.
int RunSimulate(const std::string& dataDir, const wd::CommandLine& line) {
    wd::MemoryStore store;
    wd::SilentAudio silent;
    wd::RecordingSystem noDesktop;
    wd::SceneOptions options;
    options.dataDir = dataDir;
    options.services.store = &store;
    options.services.audio = &silent;
    options.services.system = &noDesktop;
    options.services.seed = line.seed;
    try {
        auto scene = wd::GameScene::Build(options);
        scene->Start();
        const wd::Controllers& game = scene->GetControllers();
        const wd::SimulationResult result =
            wd::Simulate(*game.wish, scene->GetEngine().Rng(), line.simulateBanner, line.simulateWishes,
                         line.seed, game.banners->BannerNumber);
        std::cout << wd::ToJson(result).dump() << "\n";
        return 0;
    } catch (const wd::DataError& error) {
        return Fail(error.what());
    } catch (const std::invalid_argument& error) {
        return Fail(error.what());
    }
}

// The largest file --import-save reads; a backup is a few kilobytes.
constexpr std::uintmax_t kLargestBackup = 16u * 1024u * 1024u;

std::string SaveFilePath(const wd::CommandLine& line) {
    return line.savePath.empty() ? wd::DefaultSavePath() : line.savePath;
}

// --export-save: every key of the save file to a JSON backup. The save file
// is only read.
int RunExportSave(const wd::CommandLine& line) {
    namespace fs = std::filesystem;
    const std::string savePath = SaveFilePath(line);
    std::error_code error;
    if (!fs::is_regular_file(savePath, error)) {
        return Fail("there is no save file " + savePath + " yet, so there is nothing to export");
    }
    std::unique_ptr<wd::SqliteStore> store;
    try {
        store = wd::SqliteStore::OpenToRead(savePath);
    } catch (const wd::StoreError& failure) {
        return Fail(std::string(failure.what()) + "; nothing was exported");
    }
    // Values that cannot be read are not in the backup: say which.
    for (const std::string& problem : store->ReadProblems()) std::cerr << "error: " << problem << "\n";
    // Written beside the target first, so a failed export leaves no half file.
    const fs::path target(line.backupFile);
    const fs::path partial = target.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << wd::BackupText(store->All());
        out.close();
        if (!out) {
            fs::remove(partial, error);
            return Fail("cannot write the backup " + target.string());
        }
    }
    fs::rename(partial, target, error);
    if (error) {
        fs::remove(partial, error);
        return Fail("cannot write the backup " + target.string());
    }
    std::cout << "exported " << store->All().size() << " saved values from " << savePath << " to "
              << target.string() << "\n";
    return 0;
}

// --import-save: checks the backup, then replaces the save file's contents
// with it in one transaction. Anything wrong leaves the save as it was.
int RunImportSave(const wd::CommandLine& line) {
    namespace fs = std::filesystem;
    const std::string& backupPath = line.backupFile;
    const std::string unchanged = "; the saved progress was not changed";
    std::error_code error;
    if (!fs::is_regular_file(backupPath, error)) {
        return Fail("cannot import " + backupPath + ": there is no such file" + unchanged);
    }
    if (fs::file_size(backupPath, error) > kLargestBackup) {
        return Fail("cannot import " + backupPath + ": it is far too large to be a save backup" + unchanged);
    }
    std::ifstream in(backupPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return Fail("cannot read " + backupPath + unchanged);
    std::map<std::string, wd::StoreValue> values;
    try {
        values = wd::ReadBackup(text.str());
    } catch (const wd::BackupError& failure) {
        return Fail("cannot import " + backupPath + ": " + failure.what() + unchanged);
    }

    const std::string savePath = SaveFilePath(line);
    wd::OpenedSave opened = wd::OpenSaveFile(savePath, std::chrono::system_clock::now());
    if (opened.refused) return Fail("cannot import " + backupPath + ": " + opened.error);
    if (!opened.error.empty()) std::cerr << "error: " << opened.error << "\n";
    if (dynamic_cast<wd::SqliteStore*>(opened.store.get()) == nullptr) {
        return Fail("cannot import " + backupPath + " into " + savePath + unchanged);
    }
    const std::size_t count = values.size();
    opened.store->ReplaceAll(std::move(values));
    if (!opened.store->Save()) return Fail(opened.store->LastError() + unchanged);
    std::cout << "imported " << count << " saved values from " << backupPath << " into " << savePath << "\n";
    return 0;
}

// translate: the translation task of the scene, on an engine of its own,
// with the options over the settings. Each request blocks until the reply
// is in; the frames between them cost nothing.
int RunTranslate(const std::string& dataDir, const wd::CommandLine& line) {
    wd::TranslateSettings settings;
    try {
        settings = wd::ReadTranslateSettings(dataDir);
    } catch (const wd::DataError& error) {
        return Fail(error.what());
    }
    settings.fromLanguage = line.translateFrom;
    settings.toLanguage = line.translateTo;
    settings.translateFromLine = line.translateTail.has_value();
    settings.line = line.translateTail.value_or(0);
    if (!line.translateService.empty()) settings.service = line.translateService;
    if (!line.translateOut.empty()) settings.outputFolder = line.translateOut;
    if (!line.translateKeyFile.empty()) settings.keyFile = line.translateKeyFile;
    if (settings.outputFolder.empty()) {
        return Fail("no output folder: give --out DIR or set \"outputFolder\" in data/" +
                    std::string(wd::kTranslateSettingsFile));
    }

    wd::Engine engine(dataDir, wd::EngineServices{});
    wd::LanguagesManager1 tool(engine);
    wd::ApplyTranslateSettings(settings, tool);
    engine.Tasks().Start(&tool, &wd::LanguagesManager1::TextToTranslate);
    while (engine.Tasks().RunningCount(&tool) > 0) engine.Frame(0.001);

    const wd::TranslationRun& run = tool.LastTranslation();
    // A failed run has said why in its log line already.
    if (run.status == wd::TranslationRun::Status::Failed) return kFailed;
    if (run.status != wd::TranslationRun::Status::Done) return Fail(run.message);
    std::cout << "translated " << run.written << " entries from " << settings.fromLanguage << " into "
              << settings.toLanguage << ", appended to " << run.outputFile << "\n";
    return 0;
}

// --demo: the saved progress, read into `copy` without writing the save
// file (a missing one stays missing, a damaged one stays where it is). False,
// with the reason, when the file cannot be read; the copy is then empty and
// the demo starts from a fresh game.
bool CopySavedProgress(const std::string& savePath, wd::MemoryStore& copy, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code missing;
    if (!fs::is_regular_file(savePath, missing)) return true;
    try {
        copy.ReplaceAll(wd::SqliteStore::OpenToRead(savePath)->All());
        return true;
    } catch (const wd::StoreError& failure) {
        error = std::string(failure.what()) + "; the demo starts from a fresh game and the file is left alone";
        return false;
    }
}

int Run(const std::string& program, const wd::CommandLine& line) {
    if (line.mode == wd::CommandLine::Mode::ExportSave) return RunExportSave(line);
    if (line.mode == wd::CommandLine::Mode::ImportSave) return RunImportSave(line);
    const std::string dataDir = wd::FindDataDir(program);
    if (dataDir.empty()) {
        return Fail("cannot find the game's data folder (set WISHES_DISHES_DATA to it, or reinstall)");
    }
    if (line.mode == wd::CommandLine::Mode::Simulate) return RunSimulate(dataDir, line);
    if (line.mode == wd::CommandLine::Mode::Translate) return RunTranslate(dataDir, line);

    // A console script that cannot be read is a wrong command line: say so
    // before anything is loaded.
    std::ifstream script;
    if (line.mode == wd::CommandLine::Mode::Console && !line.consoleFile.empty()) {
        // A folder opens as a stream that simply ends: it would run nothing
        // and look like a script that passed.
        std::error_code ignored;
        if (!std::filesystem::is_directory(line.consoleFile, ignored)) script.open(line.consoleFile);
        if (!script.is_open()) {
            std::cerr << "error: cannot read the console script \"" << line.consoleFile << "\"\n"
                      << "try 'wishes-dishes --help'\n";
            return kBadCommandLine;
        }
    }

    // A damaged save is moved aside and the game starts afresh; a save that
    // cannot be written is reported and the game goes on without it; a save
    // that another copy of the game owns, that stays locked or that comes
    // from a newer version is left alone and the game does not start. The
    // demo loop spends wishes, so it plays on a copy that is never saved.
    wd::OpenedSave opened;
    wd::MemoryStore demoCopy;
    wd::KeyValueStore* store = &demoCopy;
    if (line.demo) {
        std::string error;
        if (!CopySavedProgress(SaveFilePath(line), demoCopy, error)) std::cerr << "error: " << error << "\n";
    } else {
        opened = wd::OpenSaveFile(SaveFilePath(line), std::chrono::system_clock::now());
        if (opened.refused) {
            return line.mode == wd::CommandLine::Mode::Window ? FailToStart(opened.error) : Fail(opened.error);
        }
        if (!opened.error.empty()) std::cerr << "error: " << opened.error << "\n";
        store = opened.store.get();
    }

    // Sound and the desktop only for the window; headless runs stay silent
    // and open no links.
    const bool windowed = line.mode == wd::CommandLine::Mode::Window;
    // What the GL driver is, asked while the scene is built.
    wd::GlRendererProbe glProbe;
    std::string rendererError;
    if (windowed && wd::ParseRendererOverride(std::getenv(wd::kRendererVariable), rendererError) ==
                        wd::RendererOverride::Auto) {
        glProbe.Start();
    }

    // The player's settings of this machine: the window's own, or those of
    // --config-dir; headless runs without it keep defaults in memory, so a
    // script behaves the same on every machine.
    std::unique_ptr<wd::PlayerSettings> settings =
        windowed || !line.configDir.empty()
            ? wd::PlayerSettings::Open(
                  wd::SettingsFileIn(line.configDir.empty() ? wd::DefaultSettingsDir() : line.configDir))
            : std::make_unique<wd::PlayerSettings>();
    wd::SilentAudio silent;
    std::unique_ptr<wd::AudioDevice> soundCard = windowed ? wd::OpenSoundCard() : nullptr;
    wd::System desktop;
    wd::RecordingSystem noDesktop;

    // The window's adverts run on a thread of their own on the real clock;
    // headless runs use the engine's own, on the virtual clock.
    std::unique_ptr<wd::HouseAdverts> adverts =
        windowed ? std::make_unique<wd::HouseAdverts>(wd::HouseAdverts::Clock::Worker) : nullptr;

    wd::SceneOptions options;
    options.dataDir = dataDir;
    options.services.adverts = adverts.get();
    options.services.store = store;
    options.services.audio = soundCard ? soundCard.get() : &silent;
    options.services.system = windowed ? static_cast<wd::System*>(&desktop) : &noDesktop;
    options.services.seed = line.seed;
    options.services.settings = settings.get();
    options.diagnostics = line.diagnostics;
    options.demo = line.demo;

    try {
        if (windowed) {
            wd::WindowSettings windowSettings;
            windowSettings.iconFile = FindIcon(options.dataDir);
            windowSettings.glProbe = &glProbe;
            std::string error;
            const int status = wd::RunWindow(options, windowSettings, *options.services.settings, error);
            if (status != 0) return FailToStart(error);
            return status;
        }
        wd::SceneHost host(options);
        if (line.mode == wd::CommandLine::Mode::Screenshot) return RunScreenshot(host, line);
        return RunConsoleMode(host, line.consoleFile.empty() ? std::cin : script);
    } catch (const wd::DataError& error) {
        return windowed ? FailToStart(error.what()) : Fail(error.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == wd::kGlProbeArgument) return wd::AnswerGlProbe();
#ifdef __GLIBC__
    // Decoded pictures are blocks of megabytes that come and go. Above a
    // fixed threshold each one is mapped on its own and handed back to the
    // system when it is freed, so the memory the game holds falls again once
    // a picture is dropped (glibc's moving threshold would keep them in the
    // heap for good).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const wd::ParsedCommandLine parsed = wd::ParseCommandLine(args);
    if (!parsed.line) {
        std::cerr << "error: " << wd::ShortMessage(parsed.error) << "\n"
                  << "try 'wishes-dishes --help'\n";
        return kBadCommandLine;
    }
    const wd::CommandLine& line = *parsed.line;
    if (line.mode == wd::CommandLine::Mode::Help) {
        std::cout << wd::UsageText();
        return 0;
    }
    if (line.mode == wd::CommandLine::Mode::Version) {
        std::cout << wd::VersionText() << "\n";
        return 0;
    }
    try {
        return Run(argc > 0 ? argv[0] : "wishes-dishes", line);
    } catch (const std::exception& error) {
        return Fail(std::string("unexpected failure: ") + error.what());
    }
}
