// The adverts: InitAd against a scripted service (set-up, the bonus, every
// order of events that matters), the hand-over of events from another
// thread, the house adverts on the game's clock, and the app key setting.
#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "ads/init_ad.h"
#include "menu/button_controller.h"
#include "platform/house_adverts.h"
#include "scene/data_files.h"
#include "test_support.h"
#include "wish/my_money.h"

namespace wd {
namespace {

using test_support::GameFixture;
using test_support::ScriptedAdverts;

// Drives the adverts from both ends. The first fixture puts a scripted service under a whole game
// scene: a test asks for an advert through InitAd or the menu, raises listener events by hand,
// then runs a frame so that they reach the wallet and the log. The second fixture runs
// HouseAdverts alone on a virtual clock, where AdvanceTo moves the time and the events that fell
// due are read from a recording listener. The remaining tests join the worker-thread service to a
// real scene and check which advert settings the scene loader accepts.
class InitAdTest : public ::testing::Test {
protected:
    InitAd& ads() { return *fixture.game().initAd; }
    MyMoney& money() { return *fixture.game().myMoney; }
    Engine& engine() { return fixture.engine(); }
    // The events raised so far reach InitAd in the next frame.
    void Deliver() { engine().Frame(0.0); }
    // Keeps only the text of each log line, so the tests compare wording and order and nothing
    // else about the line.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const Log::Line& line : engine().Logger().Lines()) lines.push_back(line.text);
        return lines;
    }

    ScriptedAdverts service;  // first: the scene uses it until it goes
    // Members are destroyed in reverse order, so the scene goes first and can still take its
    // listeners off the service.
    GameFixture fixture{1, &service};
};

TEST_F(InitAdTest, SetsTheServiceUpAtSceneStartInOrder) {
    // The whole list is compared, so an extra call fails as surely as a missing or misplaced one.
    // The key is read from the loaded setting, which lets the setting change without touching this
    // test; only its length is fixed below.
    const std::vector<std::string> expected = {"SetAutoCache RewardedVideo off",
                                               "Initialise " + ads().appKey + " 3 false",
                                               "SetRewardedVideoListener",
                                               "SetInterstitialListener",
                                               "SetUserAge 13",
                                               "Cache RewardedVideo"};
    EXPECT_EQ(service.calls, expected);
    EXPECT_EQ(ads().appKey.size(), 48u);
    EXPECT_FALSE(ads().typeDonate.has_value());

    // A new scene (clearing the progress) lets go of the old listeners and
    // sets the service up again.
    service.calls.clear();
    fixture.Restart();
    // Guards the two indexed reads and the begin() + 2 below, which need at least two calls. After
    // the two that detach the listeners, the rest must equal the first set-up exactly.
    ASSERT_GE(service.calls.size(), 2u);
    EXPECT_EQ(service.calls[0], "SetRewardedVideoListener none");
    EXPECT_EQ(service.calls[1], "SetInterstitialListener none");
    EXPECT_EQ(std::vector<std::string>(service.calls.begin() + 2, service.calls.end()), expected);
}

// One script: what is loaded, what the game asks for, and what the service
// then reports, step by step.
struct Step {
    // The first three are requests made by the game; the other four are events raised by the
    // service.
    enum What { Bonus, OtherReward, Interstitial, VideoShown, VideoFinished, VideoClosed, InterstitialOpened } what;
};

TEST_F(InitAdTest, PaysOncePerAdvertShownForTheBonusWhateverOrderTheEventsCome) {
    using S = Step;
    struct Case {
        const char* name;
        bool videoLoaded, interstitialLoaded;
        std::vector<Step::What> steps;
        int paid;                // Aurelites added
        bool pending;            // typeDonate still "BonusAurelites" afterwards
        int videos, interstitials;  // shows asked of the service
    };
    // What gets paid hangs on typeDonate and not on the kind of advert. In the case where the
    // menu's interstitial pays, Bonus shows the video and sets typeDonate, the early close leaves
    // it set, and the interstitial opening then pays 16000 and clears it: one show of each kind,
    // nothing pending.
    const Case cases[] = {
        {"video watched to the end", true, false, {S::Bonus, S::VideoShown, S::VideoFinished, S::VideoClosed},
         16000, false, 1, 0},
        {"no video: the interstitial pays when it opens", false, true, {S::Bonus, S::InterstitialOpened},
         16000, false, 0, 1},
        {"nothing loaded: nothing shown or paid", false, false, {S::Bonus}, 0, false, 0, 0},
        {"menu's interstitial with nothing pending", false, true, {S::Interstitial, S::InterstitialOpened}, 0,
         false, 0, 1},
        {"finished with nothing pending only logs", false, false, {S::VideoFinished}, 0, false, 0, 0},
        {"video closed early stays pending", true, false, {S::Bonus, S::VideoShown, S::VideoClosed}, 0, true, 1, 0},
        {"pending reward paid by the menu's interstitial", true, true,
         {S::Bonus, S::VideoShown, S::VideoClosed, S::Interstitial, S::InterstitialOpened}, 16000, false, 1, 1},
        {"a second finished pays nothing more", true, false, {S::Bonus, S::VideoFinished, S::VideoFinished},
         16000, false, 1, 0},
        {"video and then interstitial events pay once", true, true,
         {S::Bonus, S::VideoFinished, S::Interstitial, S::InterstitialOpened}, 16000, false, 1, 1},
        {"another reward type pays nothing", true, false, {S::OtherReward, S::VideoFinished}, 0, false, 1, 0},
        {"nothing loaded leaves the pending reward", true, false,
         {S::Bonus, S::VideoClosed, S::Bonus}, 0, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps a reward left pending by one case from being paid in the
        // next. The service outlives the restart, so its shows are counted as differences from the
        // figures taken here.
        fixture.Restart();
        service.loaded[0] = c.videoLoaded;
        service.loaded[1] = c.interstitialLoaded;
        const int before = money().Aurelites;
        const int videosBefore = service.Shows(AdKind::RewardedVideo);
        const int interstitialsBefore = service.Shows(AdKind::Interstitial);
        bool askedOnce = false;
        for (Step::What what : c.steps) {
            const int held = money().Aurelites;
            switch (what) {
                // In the last case the second Bonus finds neither kind loaded: the video count
                // stays at 1 and the first request stays pending.
                case S::Bonus:
                    // After the first advert the loaded video has gone.
                    if (askedOnce) service.loaded[0] = false;
                    ads().ManageADS("BonusAurelites");
                    askedOnce = true;
                    break;
                case S::OtherReward: ads().ManageADS("MoreWishes"); break;
                case S::Interstitial: ads().InterstitialShow(); break;
                case S::VideoShown: service.Rewarded([](RewardedVideoListener& l) { l.OnRewardedVideoShown(); }); break;
                case S::VideoFinished:
                    // The event reports an amount of 1 while the expected payment is 16000, so the
                    // sum does not come from the event. Nor does the name decide: after
                    // OtherReward the same event naming Aurelites pays nothing.
                    service.Rewarded([](RewardedVideoListener& l) { l.OnRewardedVideoFinished(1, "Aurelites"); });
                    break;
                case S::VideoClosed:
                    service.Rewarded([](RewardedVideoListener& l) { l.OnRewardedVideoClosed(false); });
                    break;
                case S::InterstitialOpened:
                    service.Interstitial([](InterstitialListener& l) { l.OnInterstitialShown(); });
                    break;
            }
            EXPECT_EQ(money().Aurelites, held) << "nothing is paid before the game thread takes the event";
            Deliver();
        }
        EXPECT_EQ(money().Aurelites - before, c.paid);
        EXPECT_EQ(money().AurelitesCount->text, std::to_string(money().Aurelites)) << "the display follows";
        // This is false both for an empty typeDonate and for one holding another reward, so the
        // OtherReward case does not tell the two apart.
        EXPECT_EQ(ads().typeDonate == std::optional<std::string>("BonusAurelites"), c.pending);
        EXPECT_EQ(service.Shows(AdKind::RewardedVideo) - videosBefore, c.videos);
        EXPECT_EQ(service.Shows(AdKind::Interstitial) - interstitialsBefore, c.interstitials);
    }
}

TEST_F(InitAdTest, AsksForAVideoAfterEveryBonusRequestLoadedOrNot) {
    for (bool loaded : {true, false}) {
        service.loaded[0] = loaded;
        service.calls.clear();
        ads().ManageADS("BonusAurelites");
        ASSERT_FALSE(service.calls.empty());
        // The request for the next video has to be the last call, after any show. Set-up turns
        // automatic caching off for rewarded videos, so without this request no further one would
        // be loaded.
        EXPECT_EQ(service.calls.back(), "Cache RewardedVideo") << loaded;
    }
}

TEST_F(InitAdTest, WritesTheLineOfEveryEvent) {
    struct Case {
        std::function<void()> raise;
        const char* line;
    };
    // Both helpers turn a listener call into a function without parameters, so that events of two
    // different listener types fit one table. Nothing is raised until c.raise() runs in the loop.
    auto video = [this](auto call) { return [this, call] { service.Rewarded(call); }; };
    auto inter = [this](auto call) { return [this, call] { service.Interstitial(call); }; };
    // The three reward lines fix how the amount is written: 1.0 becomes 1, 0.5 stays 0.5 and 250
    // has no decimals.
    const Case cases[] = {
        {video([](RewardedVideoListener& l) { l.OnRewardedVideoLoaded(true); }), "Video loaded"},
        {video([](RewardedVideoListener& l) { l.OnRewardedVideoFailedToLoad(); }), "Video failed"},
        {video([](RewardedVideoListener& l) { l.OnRewardedVideoShowFailed(); }), "Video show failed"},
        {video([](RewardedVideoListener& l) { l.OnRewardedVideoShown(); }), "Video shown"},
        {video([](RewardedVideoListener& l) { l.OnRewardedVideoClicked(); }), "Video clicked"},
        {video([](RewardedVideoListener& l) { l.OnRewardedVideoClosed(true); }), "Video closed"},
        {video([](RewardedVideoListener& l) { l.OnRewardedVideoFinished(1.0, "Aurelites"); }), "Reward: 1 Aurelites"},
        {video([](RewardedVideoListener& l) { l.OnRewardedVideoFinished(0.5, "coins"); }), "Reward: 0.5 coins"},
        {video([](RewardedVideoListener& l) { l.OnRewardedVideoFinished(250, "gems"); }), "Reward: 250 gems"},
        {video([](RewardedVideoListener& l) { l.OnRewardedVideoExpired(); }), "Video expired"},
        {inter([](InterstitialListener& l) { l.OnInterstitialLoaded(false); }), "Interstitial loaded"},
        {inter([](InterstitialListener& l) { l.OnInterstitialFailedToLoad(); }), "Interstitial failed"},
        {inter([](InterstitialListener& l) { l.OnInterstitialShowFailed(); }), "Interstitial show failed"},
        {inter([](InterstitialListener& l) { l.OnInterstitialShown(); }), "Interstitial opened"},
        {inter([](InterstitialListener& l) { l.OnInterstitialClosed(); }), "Interstitial closed"},
        {inter([](InterstitialListener& l) { l.OnInterstitialClicked(); }), "Interstitial clicked"},
        {inter([](InterstitialListener& l) { l.OnInterstitialExpired(); }), "Interstitial expired"},
    };
    for (const Case& c : cases) {
        // Lines written by the scene's set-up or an earlier case would spoil the comparison, which
        // asks for exactly one line per event.
        engine().Logger().Clear();
        c.raise();
        Deliver();
        EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
    }
}

TEST_F(InitAdTest, TheBonusButtonsSecondTapShowsTheVideoThatThenPays) {
    service.loaded[0] = true;
    ButtonController& menu = *fixture.game().buttonController;
    const int before = money().Aurelites;
    menu.ButtonClick("PlusAurelites");
    EXPECT_EQ(service.Shows(AdKind::RewardedVideo), 0) << "the first tap only asks to confirm";
    engine().Advance(1.0);
    menu.ButtonClick("PlusAurelites");
    EXPECT_EQ(service.Shows(AdKind::RewardedVideo), 1);
    // No shown event is raised here; the finished event alone is enough for the payment.
    service.Rewarded([](RewardedVideoListener& l) { l.OnRewardedVideoFinished(1, "Aurelites"); });
    Deliver();
    EXPECT_EQ(money().Aurelites, before + 16000);
}

// Events raised on another thread while the game thread runs frames: the
// wallet is changed only on the game thread, once per advert. (Also run in
// a ThreadSanitizer build, which flags any touch from the other thread.)
TEST_F(InitAdTest, EventsFromAnotherThreadPayOnTheGameThread) {
    constexpr int kAdverts = 20;
    const std::thread::id gameThread = std::this_thread::get_id();
    std::set<std::thread::id> loggedOn;
    // The sink notes which thread writes each log line. At the end the set must hold the game
    // thread alone, although the events are raised on the other one.
    engine().Logger().sink = [&loggedOn](LogLevel, const std::string&) { loggedOn.insert(std::this_thread::get_id()); };
    service.loaded[0] = true;
    const int before = money().Aurelites;

    // Number of the latest round whose bonus has been requested. The service thread waits until it
    // reaches its own round, so the events of round 2, for instance, cannot come before the second
    // ManageADS call has set typeDonate.
    std::atomic<int> asked{0};
    std::thread serviceThread([&] {
        for (int round = 1; round <= kAdverts; ++round) {
            while (asked.load() < round) std::this_thread::yield();
            service.Rewarded([](RewardedVideoListener& l) { l.OnRewardedVideoShown(); });
            service.Rewarded([](RewardedVideoListener& l) { l.OnRewardedVideoFinished(1, "Aurelites"); });
            service.Rewarded([](RewardedVideoListener& l) { l.OnRewardedVideoClosed(true); });
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int round = 1; round <= kAdverts && std::chrono::steady_clock::now() < deadline;) {
        // One round can take many frames, so the request is made only while nothing is pending.
        // The store comes after ManageADS because it releases the service thread.
        if (!ads().typeDonate) {
            ads().ManageADS("BonusAurelites");
            asked.store(round);
        }
        engine().Frame(1.0 / 60.0);
        // A round is over once the wallet shows its payment: round 3 ends at before + 48000. Until
        // then the loop keeps running frames, as events take effect only there.
        if (money().Aurelites == before + round * 16000) ++round;
    }
    serviceThread.join();
    // The last closed event may be raised after the frame that paid. Once the thread has been
    // joined every event is in, and this frame takes the ones left over before the log's threads
    // are compared.
    engine().Frame(0.0);
    EXPECT_EQ(money().Aurelites, before + kAdverts * 16000);
    EXPECT_EQ(loggedOn, std::set<std::thread::id>{gameThread});
}

// --- the house adverts ----------------------------------------------------------

// Writes down every event as its name.
class RecordingListener final : public RewardedVideoListener, public InterstitialListener {
public:
    // The flag is left out of the name, so these tests do not check it; the closed event below
    // does keep its flag.
    void OnRewardedVideoLoaded(bool) override { events.push_back("video loaded"); }
    void OnRewardedVideoFailedToLoad() override { events.push_back("video failed"); }
    void OnRewardedVideoShowFailed() override { events.push_back("video show failed"); }
    void OnRewardedVideoShown() override { events.push_back("video shown"); }
    void OnRewardedVideoClicked() override { events.push_back("video clicked"); }
    void OnRewardedVideoClosed(bool finished) override {
        events.push_back(finished ? "video closed finished" : "video closed");
    }
    void OnRewardedVideoFinished(double amount, const std::string& name) override {
        events.push_back("video finished " + ShortestNumber(amount) + " " + name);
    }
    void OnRewardedVideoExpired() override { events.push_back("video expired"); }
    void OnInterstitialLoaded(bool) override { events.push_back("interstitial loaded"); }
    void OnInterstitialFailedToLoad() override { events.push_back("interstitial failed"); }
    void OnInterstitialShowFailed() override { events.push_back("interstitial show failed"); }
    void OnInterstitialShown() override { events.push_back("interstitial shown"); }
    void OnInterstitialClosed() override { events.push_back("interstitial closed"); }
    void OnInterstitialClicked() override { events.push_back("interstitial clicked"); }
    void OnInterstitialExpired() override { events.push_back("interstitial expired"); }

    // Returns the events since the previous call and empties the list, so each check covers only
    // the stretch of time just advanced.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

class HouseAdvertsTest : public ::testing::Test {
protected:
    HouseAdvertsTest() {
        // One listener serves both kinds, which puts their events in a single list and lets the
        // tests check the order between them.
        house.SetRewardedVideoListener(&listener);
        house.SetInterstitialListener(&listener);
    }
    // Makes the same calls in the same order as the scene's set-up, leaving out the listeners and
    // the age. The video is loaded only because Cache asks for it, while the interstitial is left
    // to automatic caching.
    void InitialiseAsTheGameDoes() {
        house.SetAutoCache(AdKind::RewardedVideo, false);
        house.Initialise(std::string(48, 'a'), kAdRewardedVideo | kAdInterstitial, false);
        house.Cache(AdKind::RewardedVideo);
    }
    using Events = std::vector<std::string>;

    // Declared before the service that keeps pointers to it, so it is destroyed after that
    // service.
    RecordingListener listener;
    HouseAdverts house{HouseAdverts::Clock::Virtual};
};

TEST_F(HouseAdvertsTest, LoadsWhatWasAskedForAfterTheLoadTime) {
    house.Cache(AdKind::RewardedVideo);
    house.AdvanceTo(0.0);
    EXPECT_EQ(listener.Take(), Events{"video failed"}) << "nothing loads before the service is initialised";

    InitialiseAsTheGameDoes();
    // The two times bracket the default load time: set up at 0, the adverts are still missing at
    // 2.9 and there at 3.0.
    house.AdvanceTo(2.9);
    EXPECT_TRUE(listener.Take().empty());
    EXPECT_FALSE(house.IsLoaded(AdKind::RewardedVideo));
    house.AdvanceTo(3.0);
    EXPECT_EQ(listener.Take(), (Events{"video loaded", "interstitial loaded"}));
    EXPECT_TRUE(house.IsLoaded(AdKind::RewardedVideo));
    EXPECT_TRUE(house.IsLoaded(AdKind::Interstitial));

    // Left unshown, an advert expires; only the automatically cached kind
    // comes back by itself.
    house.AdvanceTo(3.0 + 3600.0);
    EXPECT_EQ(listener.Take(), (Events{"video expired", "interstitial expired"}));
    // Loaded at 3, both adverts expire at 3603. The interstitial's reload takes another 3 seconds,
    // which gives 3606; the video stays away because nobody called Cache again.
    house.AdvanceTo(3.0 + 3600.0 + 3.0);
    EXPECT_EQ(listener.Take(), Events{"interstitial loaded"});
    EXPECT_FALSE(house.IsLoaded(AdKind::RewardedVideo));
}

TEST_F(HouseAdvertsTest, RewardedVideoWatchedToTheEndOrClosedEarly) {
    InitialiseAsTheGameDoes();
    house.AdvanceTo(3.0);
    listener.Take();

    house.Show(AdKind::RewardedVideo);
    EXPECT_FALSE(house.IsLoaded(AdKind::RewardedVideo)) << "a shown advert is used up";
    house.AdvanceTo(3.1);
    EXPECT_EQ(listener.Take(), Events{"video shown"});
    house.AdvanceTo(10.0);
    ASSERT_TRUE(house.OnScreen());
    // The video started at 3.0 and runs for 15 seconds, so 7 have passed and 8 remain; it ends at
    // 18.0. The finished event must come before the closed one.
    EXPECT_DOUBLE_EQ(house.OnScreen()->secondsLeft, 8.0);
    EXPECT_TRUE(house.OnScreen()->closable);
    house.AdvanceTo(18.0);
    EXPECT_EQ(listener.Take(), (Events{"video finished 1 Aurelites", "video closed finished"}));
    EXPECT_FALSE(house.OnScreen());

    house.Show(AdKind::RewardedVideo);
    house.AdvanceTo(18.1);
    EXPECT_EQ(listener.Take(), Events{"video show failed"}) << "no new video was asked for";
    house.Cache(AdKind::RewardedVideo);
    // Asked for at 18.1, the new video needs its 3 seconds and is there at 21.1, just in time for
    // the show.
    house.AdvanceTo(21.1);
    house.Show(AdKind::RewardedVideo);
    house.AdvanceTo(22.0);
    EXPECT_TRUE(house.Close());
    // Watched to the end, this video would have finished at 36.1. Going on to 40 proves that
    // closing it early drops the finished event for good.
    house.AdvanceTo(40.0);
    EXPECT_EQ(listener.Take(), (Events{"video loaded", "video shown", "video closed"}));
}

TEST_F(HouseAdvertsTest, InterstitialClosesOnlyAfterItsFewSeconds) {
    InitialiseAsTheGameDoes();
    house.AdvanceTo(3.0);
    listener.Take();
    house.Show(AdKind::Interstitial);
    // The video is loaded by now, so its failure comes from the interstitial already holding the
    // screen.
    house.Show(AdKind::RewardedVideo);  // one advert at a time
    house.AdvanceTo(4.0);
    EXPECT_EQ(listener.Take(), (Events{"video show failed", "interstitial shown"}));
    EXPECT_FALSE(house.OnScreen()->closable);
    EXPECT_FALSE(house.Close());
    house.Click();
    // Shown at 3.0, the interstitial cannot be closed after 1 second but can after 3. The click in
    // between is reported and does not close it.
    house.AdvanceTo(6.0);
    EXPECT_TRUE(house.Close());
    house.AdvanceTo(6.1);
    EXPECT_EQ(listener.Take(), (Events{"interstitial clicked", "interstitial closed"}));
    house.AdvanceTo(9.1);
    EXPECT_EQ(listener.Take(), Events{"interstitial loaded"}) << "cached again by itself";
}

// The desktop's service on its own thread, in the real scene: events raised
// on the worker reach the wallet on the game thread.
TEST(HouseAdvertsWorkerTest, PaysTheBonusOnTheGameThread) {
    // With no loading or playing time the worker has nothing to wait for, so the test does not
    // last as long as a real advert.
    HouseAdvertTiming instant;
    instant.loadSeconds = 0.0;
    instant.videoSeconds = 0.0;
    // Declared before the fixture so that it outlives the scene, which uses it until it is torn
    // down.
    HouseAdverts house(HouseAdverts::Clock::Worker, instant);
    GameFixture fixture(1, &house);
    Engine& engine = fixture.engine();
    const std::thread::id gameThread = std::this_thread::get_id();
    std::set<std::thread::id> loggedOn;
    engine.Logger().sink = [&loggedOn](LogLevel, const std::string&) { loggedOn.insert(std::this_thread::get_id()); };
    MyMoney& money = *fixture.game().myMoney;
    const int before = money.Aurelites;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The bonus is requested only once the video is loaded; asked earlier, it could find nothing
    // to show and nothing would be paid. Frames keep running meanwhile, since events reach the
    // game only in a frame.
    while (!house.IsLoaded(AdKind::RewardedVideo) && std::chrono::steady_clock::now() < deadline) {
        engine.Frame(0.0);
    }
    fixture.game().initAd->ManageADS("BonusAurelites");
    while (money.Aurelites == before && std::chrono::steady_clock::now() < deadline) engine.Frame(0.0);
    EXPECT_EQ(money.Aurelites, before + 16000);
    EXPECT_EQ(loggedOn, std::set<std::thread::id>{gameThread});
}

// --- the app key setting ---------------------------------------------------------

TEST(AdvertsWiringTest, TheAppKeyMustBe48HexadecimalDigits) {
    test_support::TempFolder folder;
    // The test overwrites a settings file, so it works on a copy of the game data in a temporary
    // folder.
    const std::filesystem::path data = test_support::CopyGameData(folder);
    // The tail of the JSON text begun in the loop: it starts with the comma after the key and
    // closes the object. Its one house advert is complete, which leaves the key as the only thing
    // that can be refused.
    const std::string adverts = R"(, "HouseAdverts": [{"title": "T", "picture": "banners/set0_kind0_en"}]})";
    struct Case {
        std::string key;
        const char* message;  // "" when it loads
    };
    // Lengths 47 and 49 sit on either side of the limit, and the last key has the right length but
    // ends in g. The accepted key mixes upper and lower case, so both must pass.
    const Case cases[] = {
        {"0123456789abcdef0123456789ABCDEF0123456789abcdef", ""},
        {"", "it has 0 characters"},
        {"0123456789abcdef0123456789abcdef0123456789abcde", "it has 47 characters"},
        {"0123456789abcdef0123456789abcdef0123456789abcdefa", "it has 49 characters"},
        {"0123456789abcdef0123456789abcdef0123456789abcdeg", "not all of them hexadecimal digits"},
    };
    for (const Case& c : cases) {
        test_support::WriteFile(data / "settings/adverts.json", R"({"AppKey": ")" + c.key + "\"" + adverts);
        SceneOptions options = test_support::GameSceneOptions();
        options.dataDir = data.string();
        std::string error;
        try {
            GameScene::Build(options);
        } catch (const DataError& failure) {
            error = failure.what();
        }
        if (*c.message == '\0') {
            EXPECT_EQ(error, "") << c.key;
            continue;
        }
        // A refusal has to name the file, the setting and the reason, so that whoever edits the
        // setting can find the mistake from the message alone.
        EXPECT_NE(error.find("settings/adverts.json"), std::string::npos) << error;
        EXPECT_NE(error.find("AppKey"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // An empty key is left out because searching for an empty string succeeds at position 0 of
        // any text, which would fail the check.
        if (!c.key.empty()) {
            EXPECT_EQ(error.find(c.key), std::string::npos) << "the key stays out of messages";
        }
    }

    // This time the key is valid and the picture is the part that does not exist.
    test_support::WriteFile(data / "settings/adverts.json",
                            R"({"AppKey": "0123456789abcdef0123456789abcdef0123456789abcdef",
                                "HouseAdverts": [{"title": "T", "picture": "banners/none"}]})");
    SceneOptions options = test_support::GameSceneOptions();
    options.dataDir = data.string();
    try {
        GameScene::Build(options);
        // Without this line the test would pass silently if the scene did build, as the only other
        // check sits in the catch block.
        ADD_FAILURE() << "a house advert without its picture must not load";
    } catch (const DataError& failure) {
        EXPECT_NE(std::string(failure.what()).find("no picture \"banners/none\""), std::string::npos)
            << failure.what();
    }
}

}  // namespace
}  // namespace wd
