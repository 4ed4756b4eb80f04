// The save file on disk: opening it for a game, and the JSON backup that
// players use to keep and move their progress.
//
// A backup is one JSON object:
//
//   {"format": "wishes-dishes-save", "version": 1,
//    "keys": {"MyAurelites": 16000, "SelectedLanguage_": "en", ...}}
//
// with every key of the store; "SelectedLanguage_" holds "en" or "ru", every
// other key a whole number.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/store.h"

namespace wd {

// What opening the save file for a game came to.
struct OpenedSave {
    // The store to play with: the save file, or, when no file can be used,
    // one whose every Save() fails with the reason (the game goes on).
    // Null when the file was refused.
    std::unique_ptr<KeyValueStore> store;
    // One line for the log when something was wrong; empty otherwise.
    std::string error;
    // Where a damaged file was moved; empty when nothing was moved.
    std::string movedTo;
    // The file is in use by another copy of the game, kept locked by another
    // program, or from a newer version: it was not touched, and the caller
    // must stop rather than play (and later save) over it.
    bool refused = false;
};

// Opens the save file at `path` and owns it (see StoreLock) until the store
// is gone. A file that is damaged or not a save is moved aside (to `path` +
// ".damaged-YYYYMMDD-HHMMSS", local time `now`; nothing is deleted) and a
// fresh save is started in its place. A lock held by another program is
// waited for up to `busyWait`.
OpenedSave OpenSaveFile(const std::string& path, std::chrono::system_clock::time_point now,
                        std::chrono::milliseconds busyWait = kStoreBusyWait);

// The name a damaged save at `path` is moved to at `now`: the first of
// ".damaged-YYYYMMDD-HHMMSS", "...-2", "...-3", ... that is free.
std::string DamagedSaveName(const std::string& path, std::chrono::system_clock::time_point now);

class BackupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The backup text of these values (ends in a newline).
std::string BackupText(const std::map<std::string, StoreValue>& values);

// The values of a backup text; throws BackupError saying what is wrong when
// the text is not a backup of this game.
std::map<std::string, StoreValue> ReadBackup(const std::string& text);

}  // namespace wd
