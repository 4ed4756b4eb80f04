// The scene built and started on a thread of its own while the window opens:
// the same scene as one built in turn, and the same failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/scene_host.h"
#include "platform/store.h"
#include "test_support.h"

namespace wd {
namespace {

using namespace test_support;

// Every object of the tree with what it shows and where, one line each.
std::string Describe(Object& root) {
    std::ostringstream out;
    root.ForEach([&out](Object& object) {
        out << object.Path() << ' ' << object.ActiveSelf() << ' ' << object.position.x << ',' << object.position.y
            << ' ' << object.size.x << 'x' << object.size.y << ' ' << object.scale.x << ',' << object.scale.y;
        if (const Image* image = object.GetImage(); image && image->picture) out << " picture " << image->picture->file;
        if (const Text* text = object.GetText()) out << " text " << text->text;
        out << '\n';
    });
    return out.str();
}

SceneOptions Options(const std::string& dataDir, KeyValueStore& store) {
    SceneOptions options;
    options.dataDir = dataDir;
    options.services.store = &store;
    options.services.seed = 7;
    return options;
}

TEST(SceneStarterTest, BuildsAndStartsTheSameSceneAsAHostBuiltInTurn) {
    MemoryStore inTurnStore;
    SceneHost inTurn(Options(WD_TEST_DATA_DIR, inTurnStore));

    MemoryStore aheadStore;
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn = caller;
    std::string seenByThen;
    SceneStarter starting(Options(WD_TEST_DATA_DIR, aheadStore), [&](GameScene& scene) {
        ranOn = std::this_thread::get_id();
        seenByThen = Describe(scene.GetEngine().Root());
    });
    const std::unique_ptr<SceneHost> ahead = starting.Take();
    ASSERT_NE(ahead, nullptr);
    EXPECT_NE(ranOn, caller) << "built on a thread of its own";

    const std::string expected = Describe(inTurn.Scene().GetEngine().Root());
    EXPECT_EQ(seenByThen, expected) << "`then` sees the started scene";
    EXPECT_EQ(Describe(ahead->Scene().GetEngine().Root()), expected);
    // Started alike, it plays on alike, and reloads alike.
    for (SceneHost* host : {&inTurn, ahead.get()}) host->Advance(7.5);
    EXPECT_EQ(Describe(ahead->Scene().GetEngine().Root()), Describe(inTurn.Scene().GetEngine().Root()));
    EXPECT_EQ(aheadStore.All(), inTurnStore.All());
    ahead->Scene().GetEngine().RequestReload();
    ahead->Frame(0);
    EXPECT_EQ(ahead->Reloads(), 1);
}

// A broken data file stops the start with the very message a host built in
// turn gives, thrown where the scene is taken; `then` never runs.
TEST(SceneStarterTest, ABrokenDataFileSurfacesWhereTheSceneIsTaken) {
    const TempFolder folder;
    const std::filesystem::path copy = CopyGameData(folder);
    std::ofstream(copy / "tables" / "wallet.json") << R"({"Aurelites": "lots"})";

    MemoryStore store;
    std::string inTurnMessage;
    try {
        SceneHost inTurn(Options(copy.string(), store));
        FAIL() << "the broken file went unnoticed";
    } catch (const DataError& error) {
        inTurnMessage = error.what();
    }
    ASSERT_NE(inTurnMessage.find("wallet.json"), std::string::npos) << inTurnMessage;

    MemoryStore aheadStore;
    bool thenRan = false;
    SceneStarter starting(Options(copy.string(), aheadStore), [&thenRan](GameScene&) { thenRan = true; });
    try {
        starting.Take();
        FAIL() << "the broken file went unnoticed";
    } catch (const DataError& error) {
        EXPECT_EQ(std::string(error.what()), inTurnMessage);
    }
    EXPECT_FALSE(thenRan);
}

// What `then` throws is the start's failure too, and a starter whose scene
// is never taken waits for its thread and lets the scene go.
TEST(SceneStarterTest, AFailureOfThenSurfacesAndAnUntakenSceneGoesQuietly) {
    MemoryStore store;
    SceneStarter failing(Options(WD_TEST_DATA_DIR, store),
                         [](GameScene&) { throw DataError("the first screen cannot be shown"); });
    EXPECT_THROW(failing.Take(), DataError);

    MemoryStore otherStore;
    { SceneStarter untaken(Options(WD_TEST_DATA_DIR, otherStore), {}); }
}

}  // namespace
}  // namespace wd
