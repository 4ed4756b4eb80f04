/*
 * Opens the save database for a game and turns its values into a JSON backup and back.
 * OpenSaveFile takes the lock, opens the store and sorts each StoreError into one of three
 * outcomes: refuse the file, play on without saving, or move the damaged file aside and start
 * afresh under the same lock. Its caller reads the outcome from OpenedSave. ReadBackup collects
 * into a map of its own and returns it only when every entry has passed, so a bad backup yields no
 * values at all.
 */
#include "save/save_file.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/json_input.h"
#include "save/save_manager.h"

namespace wd {

namespace {

// BackupText writes this word and ReadBackup demands it exactly, so changing it makes existing
// backups unreadable.
constexpr const char* kBackupFormat = "wishes-dishes-save";
// The version written, and also the highest one ReadBackup accepts.
constexpr int kBackupVersion = 1;

// A store for a game whose save file cannot be used: it keeps the values
// for the session, and every save fails with the reason.
class UnsavedStore final : public KeyValueStore {
public:
    explicit UnsavedStore(std::string reason) : reason_(std::move(reason)) {}
    // Sets error_ at each attempt, so that the reason is there whenever a caller asks after a
    // failed save.
    bool Save() override {
        error_ = reason_;
        return false;
    }

private:
    std::string reason_;
};

// The log gets `line` once, while `reason` comes back at each failed save. `refused` stays false,
// which lets the game go on.
OpenedSave Unsaved(const std::string& line, const std::string& reason) {
    OpenedSave opened;
    opened.store = std::make_unique<UnsavedStore>(reason);
    opened.error = line;
    return opened;
}

// "20240131-235959" in local time.
std::string Stamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r fills the caller's own struct, where localtime would share one between threads.
    // The stamp is 15 characters, well within the buffer.
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// "5 seconds", "50 milliseconds".
std::string Waited(std::chrono::milliseconds wait) {
    // Whole seconds only: 5000 gives "5 seconds", but 1500 stays "1500 milliseconds" rather than
    // being rounded.
    if (wait.count() >= 1000 && wait.count() % 1000 == 0) return std::to_string(wait.count() / 1000) + " seconds";
    return std::to_string(wait.count()) + " milliseconds";
}

// The game's keys are names of a few dozen letters; a backup is read into
// memory whole, so a longer one is refused rather than stored.
constexpr std::size_t kLongestKey = 100;

bool IsPlainKey(const std::string& key) {
    if (key.empty() || key.size() > kLongestKey) return false;
    for (const char c : key) {
        // Keeps '!' to '~', so spaces and control characters are out. Bytes of non-ASCII text fail
        // whether char is signed (negative, below 0x21) or unsigned (above 0x7e).
        if (c < 0x21 || c > 0x7e) return false;
    }
    return true;
}

}  // namespace

std::string DamagedSaveName(const std::string& path, std::chrono::system_clock::time_point now) {
    namespace fs = std::filesystem;
    const std::string base = path + ".damaged-" + Stamp(now);
    std::string name = base;
    std::error_code error;
    // symlink_status does not follow links, so a dangling link also counts as a taken name. A name
    // whose status cannot be read counts as free, which keeps the loop from running on forever.
    // With the base and "-2" taken, the result ends in "-3".
    for (int copy = 2; fs::exists(fs::symlink_status(name, error)); ++copy) {
        name = base + "-" + std::to_string(copy);
    }
    return name;
}

OpenedSave OpenSaveFile(const std::string& path, std::chrono::system_clock::time_point now,
                        std::chrono::milliseconds busyWait) {
    namespace fs = std::filesystem;
    // Leaves `store` null, so a caller has to look at `refused` before using it.
    const auto refuse = [](const std::string& line) {
        OpenedSave refused;
        refused.error = line;
        refused.refused = true;
        return refused;
    };
    // Held from here on, so that no other copy of the game can come between
    // moving a damaged file aside and making the new one.
    std::shared_ptr<StoreLock> owner;
    try {
        // Taken before the database is opened, and inside the try so that a StoreError from either
        // step is sorted below. Other exceptions pass through to the caller.
        owner = StoreLock::Take(path);
        OpenedSave opened;
        opened.store = SqliteStore::Open(path, owner, busyWait);
        return opened;
    } catch (const StoreError& error) {
        const std::string what = error.what();
        switch (error.GetKind()) {
            case StoreError::Kind::InUse:
                return refuse(what + " (or by an import into it); nothing was changed");
            case StoreError::Kind::Busy:
                return refuse(what + " even after " + Waited(busyWait) + "; it was left as it is");
            case StoreError::Kind::Newer:
                return refuse(what + ": it was left as it is for that version to play");
            case StoreError::Kind::Unusable:
                // No file to blame: the folder or the file cannot be made or read.
                return Unsaved(what + "; the game goes on, but progress will not be kept",
                               "progress is not kept: " + what);
            case StoreError::Kind::Damaged:
                // Every other kind has returned by now; what follows the switch is for a damaged
                // file only.
                break;
        }
        const std::string aside = DamagedSaveName(path, now);
        std::error_code moved;
        // The error_code form reports failure without throwing, so a file that cannot be moved
        // still leads to a playable, unsaved game.
        fs::rename(path, aside, moved);
        if (moved) {
            return Unsaved(what + ", and it could not be moved aside (" + moved.message() +
                               "), so progress will not be kept",
                           "progress is not kept: the save file " + path + " is damaged");
        }
        // Whatever SQLite left next to the damaged file goes with it.
        std::error_code ignored;
        // SQLite finds these files by the database's name. They take the new name to stay paired
        // with the damaged file, and so that the fresh database does not start beside a journal
        // that is not its own.
        for (const char* companion : {"-journal", "-wal", "-shm"}) {
            if (fs::exists(path + companion, ignored)) fs::rename(path + companion, aside + companion, ignored);
        }
        const std::string line = what + ", so it was moved to " + aside + " and the game starts afresh";
        try {
            OpenedSave opened;
            opened.store = SqliteStore::Open(path, owner, busyWait);
            opened.error = line;
            opened.movedTo = aside;
            return opened;
        } catch (const StoreError& again) {
            // No second rescue is tried, whatever the kind of error. movedTo is still filled in,
            // since the old file has already gone to its new name.
            OpenedSave unsaved = Unsaved(line + ", but no new save file can be made (" + again.what() +
                                             "): progress will not be kept",
                                         std::string("progress is not kept: ") + again.what());
            unsaved.movedTo = aside;
            return unsaved;
        }
    }
}

std::string BackupText(const std::map<std::string, StoreValue>& values) {
    // ordered_json keeps the order of insertion, so format and version come before the long list
    // of keys. The keys themselves come sorted from the map, so equal values give equal text.
    nlohmann::ordered_json backup;
    backup["format"] = kBackupFormat;
    backup["version"] = kBackupVersion;
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        if (const auto* number = std::get_if<long long>(&value)) {
            keys[key] = *number;
        } else {
            keys[key] = std::get<std::string>(value);
        }
    }
    backup["keys"] = std::move(keys);
    return backup.dump(2) + "\n";
}

std::map<std::string, StoreValue> ReadBackup(const std::string& text) {
    const JsonInput input = ReadJsonInput(text);
    if (input.error && input.error->kind == JsonInputError::Kind::NotJson) {
        throw BackupError("it is not JSON, so not a save backup (" + input.error->message + ")");
    }
    // A backup written by the game never repeats a key: one that does was
    // edited, and which of its values was meant cannot be known.
    if (input.error) throw BackupError("it is not a save backup: " + input.error->message);
    const nlohmann::json& backup = input.value;
    // The order of these tests matters: on a const object, operator[] may be used only for an
    // entry that exists, so contains() comes first.
    if (!backup.is_object() || !backup.contains("format") || !backup["format"].is_string() ||
        backup["format"].get<std::string>() != kBackupFormat) {
        throw BackupError(std::string("it is JSON but not a save backup (no \"format\": \"") + kBackupFormat +
                          "\")");
    }
    for (const auto& [name, ignored] : backup.items()) {
        if (name != "format" && name != "version" && name != "keys") {
            throw BackupError("it has an unknown entry \"" + Excerpt(name) + "\" beside format, version and keys");
        }
    }
    const auto version = backup.find("version");
    // A version written as 1.0 is read as a floating-point number and refused here.
    if (version == backup.end() || !version->is_number_integer()) {
        throw BackupError("it has no whole-number \"version\"");
    }
    if (version->get<long long>() > kBackupVersion) {
        throw BackupError("it was written by a newer version of the game (backup version " +
                          version->dump() + ")");
    }
    if (version->get<long long>() < 1) throw BackupError("its version " + version->dump() + " is not one");
    const auto keys = backup.find("keys");
    if (keys == backup.end() || !keys->is_object()) throw BackupError("it has no \"keys\" object");

    std::map<std::string, StoreValue> values;
    for (const auto& [key, value] : keys->items()) {
        if (!IsPlainKey(key)) {
            throw BackupError("the key \"" + Excerpt(key) + "\" is not a key of a save (at most " +
                              std::to_string(kLongestKey) + " plain letters and digits)");
        }
        // The language is the one key that holds text; `continue` keeps it away from the number
        // checks below.
        if (key == store_keys::kSelectedLanguage) {
            if (!value.is_string() || (value != "en" && value != "ru")) {
                throw BackupError(std::string("\"") + key + "\" must be \"en\" or \"ru\", not " + JsonExcerpt(value));
            }
            values[key] = value.get<std::string>();
            continue;
        }
        if (!value.is_number_integer()) {
            throw BackupError("\"" + Excerpt(key) + "\" must hold a whole number, not " + JsonExcerpt(value));
        }
        constexpr long long kLeast = std::numeric_limits<int>::min();
        constexpr long long kMost = std::numeric_limits<int>::max();
        // A number of 2^63 or more would turn negative as a long long: 18446744073709551615 would
        // become -1 and be reported or accepted as that. It is therefore compared while still
        // unsigned, and kMost only fills `number` until the refusal.
        const bool tooLarge = value.is_number_unsigned() &&
                              value.get<unsigned long long>() > static_cast<unsigned long long>(kMost);
        const long long number = tooLarge ? kMost : value.get<long long>();
        if (tooLarge || number < kLeast || number > kMost) {
            throw BackupError("\"" + Excerpt(key) + "\" holds " + value.dump() + ", which is out of range");
        }
        // The same rule the loader applies, so a value that would be dropped at load is refused
        // here: "DishesUnlocked4" with 2 fails, as it must be 1. ValueProblem has no objection to
        // a key it does not know, so such a key is kept.
        if (const std::string problem = store_keys::ValueProblem(key, number); !problem.empty()) {
            throw BackupError("\"" + Excerpt(key) + "\" holds " + value.dump() +
                              ", which the game never has: " + problem);
        }
        values[key] = number;
    }
    return values;
}

}  // namespace wd
