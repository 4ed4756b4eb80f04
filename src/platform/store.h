// The persistent key-value store of integers and strings.
//
// Reads and writes go to the store's own copy in memory; Save() makes every
// change since the last save durable at once (all or nothing), so a save that
// is interrupted leaves the previous save whole.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace wd {

using StoreValue = std::variant<long long, std::string>;

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    bool HasKey(const std::string& key) const;
    // The stored integer, or `fallback` when the key is missing or holds a string.
    long long GetInt(const std::string& key, long long fallback = 0) const;
    // The stored string, or `fallback` when the key is missing or holds an integer.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, long long value);
    void SetString(const std::string& key, const std::string& value);
    // Forgets every key (made durable by the next Save()).
    void DeleteAll();

    // Every key and value, as held now.
    const std::map<std::string, StoreValue>& All() const { return values_; }
    // Replaces everything with `values` (made durable by the next Save()).
    void ReplaceAll(std::map<std::string, StoreValue> values);

    // Commits. Returns false (and keeps the changes in memory) when the
    // backing storage could not be written; `LastError()` says why.
    virtual bool Save() = 0;
    const std::string& LastError() const { return error_; }

    // What was wrong with single values when the store was read (one line
    // each); those values were left out, so their owners keep their defaults.
    const std::vector<std::string>& ReadProblems() const { return problems_; }

protected:
    std::map<std::string, StoreValue> values_;
    bool cleared_ = false;  // DeleteAll() since the last save
    std::string error_;
    std::vector<std::string> problems_;
};

// Keeps everything in memory; Save() always succeeds. For tests.
class MemoryStore final : public KeyValueStore {
public:
    bool Save() override;
    int SaveCount() const { return saves_; }

private:
    int saves_ = 0;
};

class StoreError : public std::runtime_error {
public:
    enum class Kind {
        Unusable,  // no store can be opened or made there (folder, disk, permissions)
        Damaged,   // the file is there but is not a whole store of ours
        Busy,      // another program kept the file locked for longer than the wait
        InUse,     // another process owns the store (see StoreLock)
        Newer,     // a store written by a newer version of the game
    };
    explicit StoreError(const std::string& what, Kind kind = Kind::Unusable)
        : std::runtime_error(what), kind_(kind) {}
    Kind GetKind() const { return kind_; }

private:
    Kind kind_;
};

// Ownership of a store file by one process: held while that process may
// write the file. The kernel lets go of it however the process ends, so a
// crash never leaves a save locked.
class StoreLock {
public:
    // Takes the lock of the store at `path` (on the side file `path` +
    // ".lock", made with its folder when missing). Throws StoreError: InUse
    // when another process holds it, Unusable when it cannot be made.
    static std::shared_ptr<StoreLock> Take(const std::string& path);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    explicit StoreLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

// How long opening or saving waits for a lock that another program holds on
// the file before giving up.
inline constexpr std::chrono::milliseconds kStoreBusyWait{5000};

// A SQLite file. Open() reads every key; Save() writes the whole store in one
// transaction.
class SqliteStore final : public KeyValueStore {
public:
    // Opens (creating it and its folder when missing) the store at `path`,
    // keeping `owner` (the file's StoreLock, when the caller took it) for as
    // long as the store lives. Throws StoreError when the file cannot be
    // used; it is then left exactly as it was.
    static std::unique_ptr<SqliteStore> Open(const std::string& path,
                                             std::shared_ptr<StoreLock> owner = nullptr,
                                             std::chrono::milliseconds busyWait = kStoreBusyWait);
    // Reads the store at `path` without writing anything: no file, folder or
    // table is made, and Save() always fails. Throws StoreError when there
    // is no store with values there, including an empty file.
    static std::unique_ptr<SqliteStore> OpenToRead(const std::string& path,
                                                   std::chrono::milliseconds busyWait = kStoreBusyWait);
    ~SqliteStore() override;

    bool Save() override;
    const std::string& Path() const { return path_; }

    // Test hook: runs a save that is cut off after `keysWritten` rows, as if
    // the process were killed there; the transaction is never committed.
    void SimulateInterruptedSave(int keysWritten);

private:
    explicit SqliteStore(std::string path) : path_(std::move(path)) {}
    static std::unique_ptr<SqliteStore> OpenFile(const std::string& path, bool readOnly,
                                                 std::chrono::milliseconds busyWait);
    bool Write(int stopAfter);

    std::string path_;
    ::sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::shared_ptr<StoreLock> owner_;  // released after the file is closed
};

// The default save file: $XDG_DATA_HOME/wishes-dishes/save.db, falling back
// to ~/.local/share/wishes-dishes/save.db.
std::string DefaultSavePath();

}  // namespace wd
