// The scene built and started on a thread of its own while the window opens:
// the same scene as one built in turn, and the same failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/held_audio.h"
#include "app/scene_host.h"
#include "platform/store.h"
#include "test_support.h"

namespace wd {
namespace {

using namespace test_support;

// Every object of the tree with what it shows and where, one line each;
// not the diagnostics' memory in use, which is the process's, read at
// another moment for each scene.
std::string Describe(Object& root) {
    std::ostringstream out;
    Object* memory = root.Find("Diagnostics/UsedMemory");
    EXPECT_NE(memory, nullptr);
    root.ForEach([&out, memory](Object& object) {
        out << object.Path() << ' ' << object.ActiveSelf() << ' ' << object.position.x << ',' << object.position.y
            << ' ' << object.size.x << 'x' << object.size.y << ' ' << object.scale.x << ',' << object.scale.y;
        if (const Image* image = object.GetImage(); image && image->picture) out << " picture " << image->picture->file;
        if (const Text* text = object.GetText(); text && &object != memory) out << " text " << text->text;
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

// A sound card that notes what it is asked and on which thread.
class NotingAudio final : public AudioDevice {
public:
    int Play(const SoundClip& clip, float volume, bool loop) override {
        calls.push_back("play " + clip.name + " " + std::to_string(volume) + (loop ? " loop" : ""));
        threads.push_back(std::this_thread::get_id());
        playing.push_back(true);
        return static_cast<int>(playing.size());
    }
    void Stop(int voice) override {
        calls.push_back("stop " + std::to_string(voice));
        threads.push_back(std::this_thread::get_id());
        if (voice > 0 && voice <= static_cast<int>(playing.size())) playing[static_cast<std::size_t>(voice - 1)] = false;
    }
    void SetVolume(int voice, float volume) override {
        calls.push_back("volume " + std::to_string(voice) + " " + std::to_string(volume));
        threads.push_back(std::this_thread::get_id());
    }
    bool IsPlaying(int voice) const override {
        return voice > 0 && voice <= static_cast<int>(playing.size()) && playing[static_cast<std::size_t>(voice - 1)];
    }

    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    std::vector<bool> playing;
};

TEST(HeldAudioTest, SoundsAskedForWhileHeldPlayInTurnOnceReleased) {
    const SoundClip click{"click", "/s/click.wav"};
    const SoundClip music{"music", "/s/music.wav"};
    const SoundClip door{"door", "/s/door.wav"};
    NotingAudio device;
    HeldAudio held(device);
    const int first = held.Play(click, 1.0f, false);
    const int looping = held.Play(music, 0.5f, true);
    const int stopped = held.Play(door, 1.0f, false);
    EXPECT_NE(first, 0);
    EXPECT_TRUE(held.IsPlaying(looping)) << "asked for, it will play";
    held.Stop(stopped);
    EXPECT_FALSE(held.IsPlaying(stopped));
    held.SetVolume(looping, 0.25f);
    EXPECT_TRUE(device.calls.empty()) << "nothing reaches the device while held";

    held.Release();
    EXPECT_EQ(device.calls, (std::vector<std::string>{"play click 1.000000", "play music 0.250000 loop"}));
    // The voices handed out while held stand for the device's.
    EXPECT_TRUE(held.IsPlaying(looping));
    held.SetVolume(looping, 0.75f);
    held.Stop(looping);
    EXPECT_FALSE(held.IsPlaying(looping));
    held.Stop(stopped);  // never played: nothing to stop
    const int later = held.Play(click, 1.0f, false);
    EXPECT_EQ(later, 3) << "once released, the device's own voices";
    EXPECT_EQ(device.calls, (std::vector<std::string>{"play click 1.000000", "play music 0.250000 loop",
                                                      "volume 2 0.750000", "stop 2", "play click 1.000000"}));
    held.Release();
    EXPECT_EQ(device.calls.size(), 5u) << "released once";
}

// The start's sounds (the banner's) reach the sound card when the scene is
// taken, from the taking thread, as a scene started in turn plays them.
TEST(SceneStarterTest, TheStartsSoundsPlayWhenTheSceneIsTaken) {
    MemoryStore inTurnStore;
    NotingAudio inTurnDevice;
    SceneOptions inTurnOptions = Options(WD_TEST_DATA_DIR, inTurnStore);
    inTurnOptions.services.audio = &inTurnDevice;
    SceneHost inTurn(inTurnOptions);
    ASSERT_FALSE(inTurnDevice.calls.empty()) << "the start plays a sound";

    MemoryStore store;
    NotingAudio device;
    SceneOptions options = Options(WD_TEST_DATA_DIR, store);
    options.services.audio = &device;
    bool heardBeforeTake = true;
    SceneStarter starting(options, [&](GameScene&) { heardBeforeTake = !device.calls.empty(); });
    const std::unique_ptr<SceneHost> host = starting.Take();
    EXPECT_FALSE(heardBeforeTake);
    EXPECT_EQ(device.calls, inTurnDevice.calls);
    for (const std::thread::id thread : device.threads) EXPECT_EQ(thread, std::this_thread::get_id());
    // Sounds later go straight to the card, a reload's too.
    host->Scene().GetEngine().RequestReload();
    host->Frame(0);
    inTurn.Scene().GetEngine().RequestReload();
    inTurn.Frame(0);
    EXPECT_EQ(device.calls, inTurnDevice.calls);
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
