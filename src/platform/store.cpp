#include "platform/store.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wd {

// ---------------------------------------------------------------------------
// KeyValueStore

bool KeyValueStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

long long KeyValueStore::GetInt(const std::string& key, long long fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (const auto* number = std::get_if<long long>(&found->second)) return *number;
    return fallback;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    return fallback;
}

void KeyValueStore::SetInt(const std::string& key, long long value) {
    values_[key] = value;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    problems_.clear();
    cleared_ = true;
}

void KeyValueStore::ReplaceAll(std::map<std::string, StoreValue> values) {
    values_ = std::move(values);
    problems_.clear();
    cleared_ = true;
}

// ---------------------------------------------------------------------------
// MemoryStore

bool MemoryStore::Save() {
    ++saves_;
    cleared_ = false;
    error_.clear();
    return true;
}

// ---------------------------------------------------------------------------
// SqliteStore

namespace {

// What our files carry in their `meta` table, so a save file is never
// mistaken for (or written over) some other database.
constexpr const char* kFormatName = "wishes-dishes-store";
constexpr int kFormatVersion = 1;

constexpr int kKindInt = 0;
constexpr int kKindText = 1;

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(::sqlite3* db, const char* sql) {
        result_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return result_ == SQLITE_OK && statement_ != nullptr; }
    sqlite3_stmt* Get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
    int result_ = SQLITE_ERROR;
};

std::string Describe(::sqlite3* db) {
    if (db == nullptr) return "out of memory";
    return sqlite3_errmsg(db);
}

// Runs a statement without values or results (schema, pragmas, transactions).
bool Execute(::sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    const int bytes = sqlite3_column_bytes(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

// Another program holds a lock on the file: not damage, only a wait that ran out.
bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// What a failed read of the file says about it.
StoreError ReadFailure(::sqlite3* db, int code, const std::string& path) {
    const int primary = code & 0xff;
    if (IsBusy(code)) {
        return StoreError("the save file " + path + " is locked by another program", StoreError::Kind::Busy);
    }
    if (code == SQLITE_READONLY_ROLLBACK) {
        // Reading only, the previous save cannot be put back together yet.
        return StoreError("the save file " + path + " holds a save that was cut off; the game puts the save "
                          "before it back in place when it next opens the file");
    }
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        return StoreError(path + " is not a save file (" + Describe(db) + ")", StoreError::Kind::Damaged);
    }
    return StoreError("cannot read the save file " + path + " (" + Describe(db) + ")");
}

// False for a file with bytes that do not begin as a database does. SQLite
// would take a file shorter than its header for an empty database and write
// a new one over it.
bool StartsLikeADatabase(const std::string& path) {
    static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return true;  // missing or unreadable: SQLite says which
    char start[sizeof kHeader] = {};
    const std::size_t read = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
    return read == 0 || (read == sizeof start && std::memcmp(start, kHeader, sizeof start) == 0);
}

// Number of tables in the file.
int CountTables(::sqlite3* db, const std::string& path) {
    Statement count(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    if (!count.Ok()) throw ReadFailure(db, sqlite3_errcode(db), path);
    const int step = sqlite3_step(count.Get());
    if (step != SQLITE_ROW) throw ReadFailure(db, step, path);
    return sqlite3_column_int(count.Get(), 0);
}

// The meta value for `name`, or nothing when the table or the row is missing.
bool ReadMeta(::sqlite3* db, const char* name, std::string& value) {
    Statement select(db, "SELECT value FROM meta WHERE name = ?1");
    if (!select.Ok()) return false;
    if (sqlite3_bind_text(select.Get(), 1, name, -1, SQLITE_STATIC) != SQLITE_OK) return false;
    if (sqlite3_step(select.Get()) != SQLITE_ROW) return false;
    value = ColumnText(select.Get(), 0);
    return true;
}

void CreateSchema(::sqlite3* db, const std::string& path) {
    const bool created =
        Execute(db, "BEGIN IMMEDIATE") &&
        Execute(db,
                "CREATE TABLE kv (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                "int_value INTEGER, text_value TEXT)") &&
        Execute(db, "CREATE TABLE meta (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
    bool marked = false;
    if (created) {
        Statement insert(db, "INSERT INTO meta (name, value) VALUES (?1, ?2)");
        marked = insert.Ok();
        const std::string version = std::to_string(kFormatVersion);
        const std::pair<const char*, std::string> rows[] = {{"format", kFormatName},
                                                            {"version", version}};
        for (const auto& [name, value] : rows) {
            if (!marked) break;
            sqlite3_reset(insert.Get());
            marked = sqlite3_bind_text(insert.Get(), 1, name, -1, SQLITE_STATIC) == SQLITE_OK &&
                     BindText(insert.Get(), 2, value) && sqlite3_step(insert.Get()) == SQLITE_DONE;
        }
    }
    if (!marked || !Execute(db, "COMMIT")) {
        const std::string why = Describe(db);
        const bool busy = IsBusy(sqlite3_errcode(db));
        Execute(db, "ROLLBACK");
        if (busy) throw StoreError("the save file " + path + " is locked by another program", StoreError::Kind::Busy);
        throw StoreError("cannot create the save file " + path + ": " + why);
    }
}

// Checks that an existing database is one of our stores.
void CheckFormat(::sqlite3* db, const std::string& path) {
    std::string format;
    std::string version;
    if (!ReadMeta(db, "format", format) || format != kFormatName) {
        throw StoreError(path + " is a database but not a save file of this game", StoreError::Kind::Damaged);
    }
    if (!ReadMeta(db, "version", version)) {
        throw StoreError(path + " is a save file without a format version", StoreError::Kind::Damaged);
    }
    char* end = nullptr;
    const long number = std::strtol(version.c_str(), &end, 10);
    if (version.empty() || *end != '\0' || number < 1) {
        throw StoreError(path + " has an unreadable format version \"" + version + "\"",
                         StoreError::Kind::Damaged);
    }
    if (number > kFormatVersion) {
        throw StoreError(path + " was written by a newer version of the game (format " + version + ")",
                         StoreError::Kind::Newer);
    }
}

// Every row of the kv table. A row whose value is not of its kind (text
// where a number belongs) is left out with a line in `problems`: SQLite
// would read it as 0, which is a value the player never had.
std::map<std::string, StoreValue> ReadValues(::sqlite3* db, const std::string& path,
                                             std::vector<std::string>& problems) {
    Statement select(db, "SELECT key, kind, int_value, text_value FROM kv");
    if (!select.Ok()) throw ReadFailure(db, sqlite3_errcode(db), path);
    std::map<std::string, StoreValue> values;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.Get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.Get();
        std::string key = ColumnText(row, 0);
        if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
            problems.push_back("The saved value \"" + key + "\" in " + path + " has no kind: it is left out");
            continue;
        }
        const int kind = sqlite3_column_int(row, 1);
        if (kind == kKindInt) {
            if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) {
                problems.push_back("The saved value \"" + key + "\" in " + path +
                                   " is not a whole number: it is left out");
                continue;
            }
            values[std::move(key)] = static_cast<long long>(sqlite3_column_int64(row, 2));
        } else if (kind == kKindText) {
            if (sqlite3_column_type(row, 3) != SQLITE_TEXT) {
                problems.push_back("The saved value \"" + key + "\" in " + path + " is not a text: it is left out");
                continue;
            }
            values[std::move(key)] = ColumnText(row, 3);
        } else {
            throw StoreError("the save file " + path + " is damaged: key \"" + key + "\" has an unknown kind " +
                                 std::to_string(kind),
                             StoreError::Kind::Damaged);
        }
    }
    if (step != SQLITE_DONE) throw ReadFailure(db, step, path);
    return values;
}

// The header names the connection type from inside our namespace, so the
// pointer it holds is converted to SQLite's own type here.
template <typename Held>
::sqlite3* AsSqlite(Held* held) {
    return reinterpret_cast<::sqlite3*>(held);
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::shared_ptr<StoreLock> owner,
                                               std::chrono::milliseconds busyWait) {
    std::unique_ptr<SqliteStore> store = OpenFile(path, false, busyWait);
    store->owner_ = std::move(owner);
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenToRead(const std::string& path, std::chrono::milliseconds busyWait) {
    return OpenFile(path, true, busyWait);
}

std::unique_ptr<SqliteStore> SqliteStore::OpenFile(const std::string& path, bool readOnly,
                                                   std::chrono::milliseconds busyWait) {
    namespace fs = std::filesystem;
    if (path.empty()) throw StoreError("no save file was given");

    std::error_code error;
    const fs::path file(path);
    if (readOnly) {
        if (!fs::exists(file, error)) throw StoreError("there is no save file " + path);
    } else if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
        if (error) {
            throw StoreError("cannot create the folder " + file.parent_path().string() +
                             " for the save file: " + error.message());
        }
    }
    if (fs::is_directory(file, error)) {
        throw StoreError("the save file " + path + " is a folder");
    }
    if (!StartsLikeADatabase(path)) {
        throw StoreError(path + " is not a save file (it is not a database)", StoreError::Kind::Damaged);
    }

    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    store->readOnly_ = readOnly;
    ::sqlite3* db = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    store->db_ = reinterpret_cast<decltype(store->db_)>(db);  // closed by the destructor
    if (opened != SQLITE_OK) {
        throw StoreError("cannot open the save file " + path + ": " + Describe(db));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(busyWait.count()));

    // Look before touching anything: nothing is written to a file that
    // turns out not to be ours.
    const int tables = CountTables(db, path);
    if (tables > 0) CheckFormat(db, path);
    if (readOnly) {
        if (tables == 0) throw StoreError("the save file " + path + " is empty: it holds no progress");
    } else {
        // A rollback journal with full syncs: a save cut off half-way is undone
        // the next time the file is opened, leaving the previous save whole.
        if (!Execute(db, "PRAGMA journal_mode = DELETE") || !Execute(db, "PRAGMA synchronous = FULL")) {
            if (IsBusy(sqlite3_errcode(db))) throw ReadFailure(db, sqlite3_errcode(db), path);
            throw StoreError("cannot set up the save file " + path + ": " + Describe(db));
        }
        if (tables == 0) CreateSchema(db, path);
    }

    store->values_ = ReadValues(db, path, store->problems_);
    return store;
}

SqliteStore::~SqliteStore() {
    // Closing with a transaction still open (an interrupted save) rolls it back.
    sqlite3_close_v2(AsSqlite(db_));
}

bool SqliteStore::Save() {
    if (readOnly_) {
        error_ = "the save file " + path_ + " was opened only to be read";
        return false;
    }
    if (Write(-1)) {
        cleared_ = false;
        error_.clear();
        return true;
    }
    return false;
}

void SqliteStore::SimulateInterruptedSave(int keysWritten) {
    Write(keysWritten < 0 ? 0 : keysWritten);
}

// Writes every key inside one transaction. With `stopAfter` >= 0 the save
// stops after that many rows and leaves the transaction open, its pages
// pushed out to the file as far as SQLite will, exactly as a process killed
// at that point would leave it.
bool SqliteStore::Write(int stopAfter) {
    ::sqlite3* const db = AsSqlite(db_);
    const auto fail = [this, db](const std::string& what) {
        error_ = "cannot write the save file " + path_ + ": " + what;
        if (db != nullptr && sqlite3_get_autocommit(db) == 0) Execute(db, "ROLLBACK");
        return false;
    };
    if (db == nullptr) return fail("it is not open");
    // A transaction left open by an interrupted save is abandoned first.
    if (sqlite3_get_autocommit(db) == 0) Execute(db, "ROLLBACK");

    if (!Execute(db, "BEGIN IMMEDIATE")) return fail(Describe(db));
    if (!Execute(db, "DELETE FROM kv")) return fail(Describe(db));

    Statement insert(db,
                     "INSERT INTO kv (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)");
    if (!insert.Ok()) return fail(Describe(db));
    int written = 0;
    for (const auto& [key, value] : values_) {
        if (stopAfter >= 0 && written >= stopAfter) break;
        sqlite3_stmt* row = insert.Get();
        sqlite3_reset(row);
        sqlite3_clear_bindings(row);
        bool bound = BindText(row, 1, key);
        if (const auto* number = std::get_if<long long>(&value)) {
            bound = bound && sqlite3_bind_int(row, 2, kKindInt) == SQLITE_OK &&
                    sqlite3_bind_int64(row, 3, *number) == SQLITE_OK;
        } else {
            bound = bound && sqlite3_bind_int(row, 2, kKindText) == SQLITE_OK &&
                    BindText(row, 4, std::get<std::string>(value));
        }
        if (!bound || sqlite3_step(row) != SQLITE_DONE) return fail(Describe(db));
        ++written;
    }

    if (stopAfter >= 0) {
        sqlite3_db_cacheflush(db);
        return false;
    }
    if (!Execute(db, "COMMIT")) return fail(Describe(db));
    return true;
}

// ---------------------------------------------------------------------------
// StoreLock

std::shared_ptr<StoreLock> StoreLock::Take(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) throw StoreError("no save file was given");
    const fs::path file(path);
    std::error_code error;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
        if (error) {
            throw StoreError("cannot create the folder " + file.parent_path().string() +
                             " for the save file: " + error.message());
        }
    }
    // A side file rather than the save itself: the save may be moved aside
    // and made anew while the lock is held, and SQLite's own locks on the
    // save must not be disturbed.
    const std::string lockPath = path + ".lock";
    const int descriptor = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        throw StoreError("cannot lock the save file " + path + ": " + lockPath + ": " + std::strerror(errno));
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(descriptor);
        if (why == EWOULDBLOCK) {
            throw StoreError("the save file " + path + " is in use by another copy of the game",
                             StoreError::Kind::InUse);
        }
        throw StoreError("cannot lock the save file " + path + ": " + std::strerror(why));
    }
    return std::shared_ptr<StoreLock>(new StoreLock(descriptor));
}

StoreLock::~StoreLock() { ::close(descriptor_); }

std::string DefaultSavePath() {
    namespace fs = std::filesystem;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return (fs::path(dataHome) / "wishes-dishes" / "save.db").string();
    }
    std::string home;
    if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment != nullptr) {
        home = fromEnvironment;
    }
    if (home.empty()) {
        if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
            home = user->pw_dir;
        }
    }
    if (home.empty()) return "wishes-dishes-save.db";
    return (fs::path(home) / ".local" / "share" / "wishes-dishes" / "save.db").string();
}

}  // namespace wd
