// The persistent key-value store of integers and strings.
//
// Reads and writes go to the store's own copy in memory; Save() makes every
// change since the last save durable at once (all or nothing), so a save that
// is interrupted leaves the previous save whole.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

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

protected:
    std::map<std::string, StoreValue> values_;
    bool cleared_ = false;  // DeleteAll() since the last save
    std::string error_;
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
    using std::runtime_error::runtime_error;
};

// A SQLite file. Open() reads every key; Save() writes the whole store in one
// transaction.
class SqliteStore final : public KeyValueStore {
public:
    // Opens (creating it and its folder when missing) the store at `path`.
    // Throws StoreError when the file exists but is not a store of ours.
    static std::unique_ptr<SqliteStore> Open(const std::string& path);
    ~SqliteStore() override;

    bool Save() override;
    const std::string& Path() const { return path_; }

    // Test hook: runs a save that is cut off after `keysWritten` rows, as if
    // the process were killed there; the transaction is never committed.
    void SimulateInterruptedSave(int keysWritten);

private:
    explicit SqliteStore(std::string path) : path_(std::move(path)) {}
    bool Write(int stopAfter);

    std::string path_;
    ::sqlite3* db_ = nullptr;
};

// The default save file: $XDG_DATA_HOME/wishes-dishes/save.db, falling back
// to ~/.local/share/wishes-dishes/save.db.
std::string DefaultSavePath();

}  // namespace wd
