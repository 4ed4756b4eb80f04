// The key-value store: the in-memory rules every store shares, and the SQLite
// file across reopens, interrupted saves, foreign files and unwritable folders.
#include "platform/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "test_support.h"

namespace wd {
namespace {

namespace fs = std::filesystem;

using namespace test_support;

// Runs SQL on a database file with SQLite directly, as another program would.
void RunSql(const std::string& path, const std::string& sql) {
    ::sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const std::string why = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << why;
}

using Values = std::map<std::string, StoreValue>;

// The rules of KeyValueStore, for the memory store and a freshly made file.
TEST(KeyValueStore, SharedRulesHoldForEveryStore) {
    TempFolder dir;
    const std::vector<std::pair<std::string, std::function<std::unique_ptr<KeyValueStore>()>>>
        makers = {
            {"memory", [] { return std::make_unique<MemoryStore>(); }},
            {"sqlite", [&dir] { return SqliteStore::Open(dir / "rules.db"); }},
        };
    for (const auto& [kind, make] : makers) {
        SCOPED_TRACE(kind);
        const auto store = make();
        EXPECT_TRUE(store->All().empty());
        EXPECT_FALSE(store->HasKey("coins"));
        EXPECT_EQ(store->GetInt("coins", 7), 7);
        EXPECT_EQ(store->GetString("name", "chef"), "chef");

        store->SetInt("coins", 120);
        store->SetString("name", "Ada");
        EXPECT_TRUE(store->HasKey("coins"));
        EXPECT_EQ(store->GetInt("coins"), 120);
        // The wrong kind reads as the fallback, never as a converted value.
        EXPECT_EQ(store->GetString("coins", "none"), "none");
        EXPECT_EQ(store->GetInt("name", -1), -1);

        // Setting the other kind replaces the value and its kind.
        store->SetString("coins", "many");
        store->SetInt("name", 5);
        EXPECT_EQ(store->GetString("coins"), "many");
        EXPECT_EQ(store->GetInt("coins", -1), -1);
        EXPECT_EQ(store->GetInt("name"), 5);

        store->DeleteAll();
        EXPECT_TRUE(store->All().empty());
        store->ReplaceAll({{"stars", 3LL}, {"title", std::string("cook")}});
        EXPECT_EQ(store->All(), (Values{{"stars", 3LL}, {"title", std::string("cook")}}));
        EXPECT_TRUE(store->Save()) << store->LastError();
        EXPECT_EQ(store->LastError(), "");
    }
    MemoryStore memory;
    memory.Save();
    memory.Save();
    EXPECT_EQ(memory.SaveCount(), 2);
}

TEST(SqliteStore, KeepsEveryValueAcrossReopen) {
    TempFolder dir;
    // A folder that does not exist yet: Open makes it.
    const std::string path = dir / "nested/deeper/save.db";
    const Values saved = {
        {"coins", 1234LL},
        {"debt", -5LL},
        {"largest", LLONG_MAX},
        {"smallest", LLONG_MIN},
        {"empty", std::string()},
        {"greeting", std::string("Grüße, 厨师 🍜")},
        {"with nul", std::string("a\0b", 3)},
        {"quotes", std::string("it's \"done\"; DROP TABLE kv; --")},
        {"", std::string("the empty key")},
        {"was int", 1LL},
        {"was text", std::string("x")},
    };
    {
        const auto store = SqliteStore::Open(path);
        EXPECT_EQ(store->Path(), path);
        store->ReplaceAll(saved);
        ASSERT_TRUE(store->Save()) << store->LastError();
    }
    {
        const auto store = SqliteStore::Open(path);
        EXPECT_EQ(store->All(), saved);
        // Overwrites across kinds, then a removed key.
        store->SetString("was int", "now text");
        store->SetInt("was text", 99);
        store->SetInt("coins", 1);
        ASSERT_TRUE(store->Save()) << store->LastError();
    }
    {
        const auto store = SqliteStore::Open(path);
        EXPECT_EQ(store->GetString("was int"), "now text");
        EXPECT_EQ(store->GetInt("was text"), 99);
        EXPECT_EQ(store->GetInt("coins"), 1);
        EXPECT_EQ(store->All().size(), saved.size());

        store->ReplaceAll({{"only", 1LL}});
        ASSERT_TRUE(store->Save());
    }
    {
        const auto store = SqliteStore::Open(path);
        EXPECT_EQ(store->All(), (Values{{"only", 1LL}}));
        store->DeleteAll();
        ASSERT_TRUE(store->Save());
    }
    EXPECT_TRUE(SqliteStore::Open(path)->All().empty());
}

TEST(SqliteStore, SavingNothingNewStillSucceeds) {
    TempFolder dir;
    const auto store = SqliteStore::Open(dir / "save.db");
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(SqliteStore::Open(dir / "save.db")->All().empty());
}

Values FirstSave() {
    Values values;
    for (int i = 0; i < 200; ++i) {
        values["dish " + std::to_string(i)] = std::string(300, static_cast<char>('a' + i % 26));
    }
    values["coins"] = 500LL;
    return values;
}

// The second save changes every row, removes some and adds others.
void ChangeEverything(KeyValueStore& store) {
    for (int i = 0; i < 200; i += 2) store.SetInt("dish " + std::to_string(i), i);
    Values values = store.All();
    for (int i = 1; i < 200; i += 4) values.erase("dish " + std::to_string(i));
    for (int i = 0; i < 50; ++i) values["new " + std::to_string(i)] = std::string(500, 'z');
    store.ReplaceAll(values);
}

// A real process is killed half-way through a save: the child opens the
// store, writes part of a new save (its pages reach the file) and ends with
// _exit, so no destructor or rollback of ours runs.
TEST(SqliteStore, SaveCutOffByAKilledProcessLeavesThePreviousSaveWhole) {
    TempFolder dir;
    const std::string path = dir / "save.db";
    {
        const auto store = SqliteStore::Open(path);
        store->ReplaceAll(FirstSave());
        ASSERT_TRUE(store->Save());
    }
    const std::string before = ReadFile(path);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 0;
        try {
            auto store = SqliteStore::Open(path);
            ChangeEverything(*store);
            store->SimulateInterruptedSave(120);
            static_cast<void>(store.release());  // never closed: the process simply ends
        } catch (...) {
            code = 3;
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // The crash is real: half-written pages sit in the file and the journal
    // that undoes them was left behind.
    EXPECT_NE(ReadFile(path), before);
    EXPECT_TRUE(fs::exists(path + "-journal"));

    // Reading only cannot undo the cut: it says so and changes nothing.
    const std::string cut = ReadFile(path);
    try {
        SqliteStore::OpenToRead(path);
        ADD_FAILURE() << "read a save that was cut off";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("cut off"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile(path), cut);
    EXPECT_TRUE(fs::exists(path + "-journal"));

    const auto reopened = SqliteStore::Open(path);
    EXPECT_EQ(reopened->All(), FirstSave());
    EXPECT_FALSE(fs::exists(path + "-journal"));
}

// The same cut inside this process: closing the store abandons the save, and
// a later full save on the same connection still goes through.
TEST(SqliteStore, InterruptedSaveInThisProcessIsAbandoned) {
    TempFolder dir;
    const std::string path = dir / "save.db";
    {
        const auto store = SqliteStore::Open(path);
        store->ReplaceAll(FirstSave());
        ASSERT_TRUE(store->Save());
        ChangeEverything(*store);
        store->SimulateInterruptedSave(10);
    }
    EXPECT_EQ(SqliteStore::Open(path)->All(), FirstSave());

    Values changed;
    {
        const auto store = SqliteStore::Open(path);
        ChangeEverything(*store);
        changed = store->All();
        store->SimulateInterruptedSave(10);
        ASSERT_TRUE(store->Save()) << store->LastError();
    }
    EXPECT_EQ(SqliteStore::Open(path)->All(), changed);
}

struct ForeignFile {
    std::string name;
    std::function<void(const std::string&)> make;
};

TEST(SqliteStore, RefusesFilesThatAreNotOurStoresAndLeavesThemAlone) {
    TempFolder dir;
    std::string noise;
    for (int i = 0; i < 4096; ++i) noise.push_back(static_cast<char>((i * 7919 + 13) % 251));
    const std::vector<ForeignFile> files = {
        {"random bytes", [&](const std::string& p) { WriteFile(p, noise); }},
        // Shorter than a database header: SQLite alone would call it empty.
        {"a few bytes of text", [](const std::string& p) { WriteFile(p, "hello"); }},
        {"another program's database",
         [](const std::string& p) {
             RunSql(p, "CREATE TABLE scores (player TEXT, points INTEGER);"
                       "INSERT INTO scores VALUES ('x', 3);");
         }},
        {"a kv table without our marker",
         [](const std::string& p) {
             RunSql(p, "CREATE TABLE kv (key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, "
                       "text_value TEXT);"
                       "INSERT INTO kv VALUES ('coins', 0, 5, NULL);");
         }},
        {"a different marker",
         [](const std::string& p) {
             RunSql(p, "CREATE TABLE meta (name TEXT PRIMARY KEY, value TEXT);"
                       "INSERT INTO meta VALUES ('format', 'someone-else');"
                       "INSERT INTO meta VALUES ('version', '1');");
         }},
        {"our store from a newer version",
         [](const std::string& p) {
             SqliteStore::Open(p)->Save();
             RunSql(p, "UPDATE meta SET value = '2' WHERE name = 'version';");
         }},
        {"our store with a damaged row",
         [](const std::string& p) {
             SqliteStore::Open(p)->Save();
             RunSql(p, "INSERT INTO kv VALUES ('coins', 9, 5, NULL);");
         }},
    };
    int index = 0;
    for (const ForeignFile& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = dir / ("foreign" + std::to_string(++index) + ".db");
        file.make(path);
        const std::string before = ReadFile(path);
        ASSERT_FALSE(before.empty());

        try {
            SqliteStore::Open(path);
            ADD_FAILURE() << "opened a file that is not a store";
        } catch (const StoreError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_FALSE(fs::exists(path + "-journal"));
    }
}

TEST(SqliteStore, OpenFailsClearlyWhereNoFileCanBe) {
    TempFolder dir;
    WriteFile(dir / "plain-file", "not a folder");
    fs::create_directories(dir / "a-folder");
    for (const std::string& path : {dir / "plain-file/save.db", dir / "a-folder", std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(SqliteStore::Open(path), StoreError);
    }
    EXPECT_EQ(ReadFile(dir / "plain-file"), "not a folder");
}

// The folder under the save file is swapped for a plain file (root ignores
// permission bits, so this is how the folder is made unwritable): the save
// fails with a reason and nothing in memory is lost; once the folder is
// back, the same store saves everything.
TEST(SqliteStore, SaveIntoAnUnwritableFolderFailsAndKeepsTheValues) {
    TempFolder dir;
    const std::string folder = dir / "saves";
    const std::string path = folder + "/save.db";
    const auto store = SqliteStore::Open(path);
    store->SetInt("coins", 10);
    ASSERT_TRUE(store->Save());

    fs::rename(folder, dir / "saves-away");
    WriteFile(folder, "in the way");
    store->SetInt("coins", 20);
    store->SetString("dish", "soup");
    EXPECT_FALSE(store->Save());
    EXPECT_NE(store->LastError(), "");
    EXPECT_NE(store->LastError().find(path), std::string::npos) << store->LastError();
    EXPECT_EQ(store->All(), (Values{{"coins", 20LL}, {"dish", std::string("soup")}}));

    fs::remove(folder);
    fs::rename(dir / "saves-away", folder);
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("coins"), 10);  // the failed save changed nothing
    ASSERT_TRUE(store->Save()) << store->LastError();
    EXPECT_EQ(store->LastError(), "");
    EXPECT_EQ(SqliteStore::Open(path)->All(), store->All());
}

TEST(DefaultSavePath, FollowsTheDataHomeThenTheHomeFolder) {
    {
        ScopedEnvironment dataHome("XDG_DATA_HOME", "/data/home");
        ScopedEnvironment home("HOME", "/home/chef");
        EXPECT_EQ(DefaultSavePath(), "/data/home/wishes-dishes/save.db");
    }
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        ScopedEnvironment dataHome("XDG_DATA_HOME", unusable);
        ScopedEnvironment home("HOME", "/home/chef");
        EXPECT_EQ(DefaultSavePath(), "/home/chef/.local/share/wishes-dishes/save.db");
    }
}

}  // namespace
}  // namespace wd
