// The development aids of the main menu: the memory display of the
// diagnostics corner (Parameters) and the demo loop (Test).
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "app/scene_host.h"
#include "menu/menu_slots.h"
#include "platform/system.h"
#include "test_support.h"

namespace wd {
namespace {

using test_support::GameFixture;

constexpr const char* kCorner = "Diagnostics";
constexpr const char* kUsedMemory = "Diagnostics/UsedMemory";

// A system whose memory in use is whatever the test says.
class FixedMemory final : public System {
public:
    std::size_t MemoryInUse() const override { return bytes; }
    std::size_t bytes = 0;
};

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

TEST(MemoryDisplayTest, WritesTheMemoryInUseOnceASecondInPlainDigits) {
    FixedMemory memory;
    memory.bytes = 123456789;
    SceneOptions options = test_support::GameSceneOptions();
    options.services.system = &memory;
    auto scene = test_support::StartGameScene(options);
    Engine& engine = scene->GetEngine();
    const std::string& text = engine.Find(kUsedMemory)->GetText()->text;

    engine.Advance(0.99);
    EXPECT_EQ(text, "");  // nothing is read before the first second is up
    engine.Advance(0.01);
    EXPECT_EQ(text, "123456789");

    // Every reading is written as it is, whole, without separators or units.
    const std::vector<std::pair<std::size_t, std::string>> readings{
        {4096, "4096"},
        {1'000'000'000'000, "1000000000000"},
        {std::numeric_limits<std::size_t>::max(), std::to_string(std::numeric_limits<std::size_t>::max())},
        {0, "0"},  // the system could not tell
    };
    for (const auto& [bytes, shown] : readings) {
        memory.bytes = bytes;
        engine.Advance(0.5);
        EXPECT_NE(text, shown) << "before the next second";
        engine.Advance(0.5);
        EXPECT_EQ(text, shown);
    }
}

TEST(MemoryDisplayTest, RefreshesInEveryGameButTheCornerShowsOnlyWhenAskedFor) {
    GameFixture fixture;
    Engine& engine = fixture.engine();
    Object& corner = *engine.Find(kCorner);
    Text& text = *engine.Find(kUsedMemory)->GetText();
    EXPECT_FALSE(corner.ActiveInHierarchy());
    for (int second = 1; second <= 3; ++second) {
        text.text = "stale";
        engine.Advance(1.0);
        EXPECT_TRUE(AllDigits(text.text)) << text.text;
        EXPECT_NE(text.text, "0") << "this system knows its memory";
    }
    EXPECT_FALSE(corner.ActiveInHierarchy());

    SceneOptions asked = test_support::GameSceneOptions();
    asked.diagnostics = true;
    auto shown = test_support::StartGameScene(asked);
    EXPECT_TRUE(shown->GetEngine().Find(kCorner)->ActiveInHierarchy());
}

// --- the demo loop ---------------------------------------------------------------

class DemoLoopTest : public ::testing::Test {
protected:
    DemoLoopTest() {
        game.myMoney->EventGacha = 20;
        game.myMoney->StandartGacha = 0;
        game.myMoney->UpdateInfo();
    }

    bool MainScreenShown() { return game.buttonController->CanvasMenu[menu::kMainScreen]->ActiveInHierarchy(); }
    bool WishScreenShown() { return game.buttonController->CanvasMenu[menu::kWishScreen]->ActiveInHierarchy(); }
    int Clicks() { return engine.Console().Get("ButtonController.ClickCount").get<int>(); }

    GameFixture fixture;
    Engine& engine = fixture.engine();
    Controllers& game = fixture.game();
};

TEST_F(DemoLoopTest, SwapFromAFreshSceneSelectsTheBannerKindsInTurn) {
    EXPECT_EQ(game.banners->ButtonNumber, 0);
    for (const int kind : {1, 2, 3, 0, 1}) {
        game.test->Swap();
        EXPECT_EQ(game.banners->ButtonNumber, kind);
        EXPECT_EQ(engine.Console().Get("Test.c"), kind);
    }
    // A new scene start begins the turn again.
    fixture.Restart();
    fixture.game().test->Swap();
    EXPECT_EQ(fixture.game().banners->ButtonNumber, 1);
}

TEST_F(DemoLoopTest, EachPassWishesSkipsClosesAndMovesOnEveryFourSeconds) {
    engine.Console().Call("Test.On", {});

    engine.Advance(1.49);
    EXPECT_EQ(game.myMoney->EventGacha, 20);
    engine.Advance(0.01);  // 1.5 s: "10"
    EXPECT_EQ(game.myMoney->EventGacha, 10);
    EXPECT_TRUE(game.wish->MoreWish);
    EXPECT_FALSE(MainScreenShown());
    EXPECT_TRUE(game.buttonController->Skip->ActiveSelf());

    engine.Advance(1.0);  // 2.5 s: "Skip" goes straight to the summary cards
    EXPECT_TRUE(WishScreenShown());
    EXPECT_TRUE(game.charactersSplash->Cards->ActiveInHierarchy());
    EXPECT_FALSE(game.buttonController->Skip->ActiveSelf());
    EXPECT_EQ(game.banners->ButtonNumber, 0);

    engine.Advance(1.5);  // 4 s: "CloseWish", then the next banner kind
    EXPECT_TRUE(MainScreenShown());
    EXPECT_FALSE(WishScreenShown());
    EXPECT_EQ(game.banners->ButtonNumber, 1);

    engine.Advance(1.5);  // 5.5 s: the second pass wishes on banner kind 1
    EXPECT_EQ(game.myMoney->EventGacha, 0);
    EXPECT_EQ(game.wish->ButtonNumber, 1);

    // With too few wishes "10" does nothing, and the loop goes on all the same.
    engine.Advance(2.5 + 4.0 + 4.0);
    EXPECT_EQ(game.myMoney->EventGacha, 0);
    EXPECT_EQ(game.banners->ButtonNumber, 0);  // after kinds 2 and 3
    EXPECT_TRUE(MainScreenShown());
    EXPECT_EQ(engine.Tasks().RunningCount(game.test.get()), 1);
}

TEST_F(DemoLoopTest, StopAfterTheWishLeavesTheRevealWhereTheWishPutIt) {
    game.test->On();
    engine.Advance(2.0);  // after "10", before "Skip"
    ASSERT_EQ(game.myMoney->EventGacha, 10);
    const int clicks = Clicks();
    engine.Console().Call("Test.Stop", {});
    EXPECT_EQ(engine.Tasks().RunningCount(game.test.get()), 0);

    // The menu's own wait brings in the first result (at 1.5 + 6.8 s) and
    // the reveal then waits for a tap; the loop issues nothing more.
    engine.Advance(30.0);
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(game.myMoney->EventGacha, 10);
    EXPECT_EQ(game.banners->ButtonNumber, 0);
    EXPECT_TRUE(WishScreenShown());
    EXPECT_FALSE(game.charactersSplash->Cards->ActiveInHierarchy());
    EXPECT_EQ(game.charactersSplash->Identificator, 1);
    EXPECT_FALSE(MainScreenShown());
}

TEST_F(DemoLoopTest, OnTwiceRunsTwoLoopsThatOneStopEnds) {
    game.test->On();
    game.test->On();
    EXPECT_EQ(engine.Tasks().RunningCount(game.test.get()), 2);
    engine.Advance(1.5);
    EXPECT_EQ(game.myMoney->EventGacha, 0);  // both asked for a ten-wish
    engine.Advance(2.5);
    EXPECT_EQ(game.banners->ButtonNumber, 2);  // and both moved on

    game.test->Stop();
    EXPECT_EQ(engine.Tasks().RunningCount(game.test.get()), 0);
    const int clicks = Clicks();
    engine.Advance(20.0);
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(game.banners->ButtonNumber, 2);
}

TEST(DemoOptionTest, TheLoopAndTheCornerComeWithEverySceneStart) {
    MemoryStore store;
    SceneOptions options = test_support::GameSceneOptions(&store, 1);
    options.diagnostics = true;
    options.demo = true;
    SceneHost host(options);
    for (int reload = 0; reload < 2; ++reload) {
        SCOPED_TRACE("after " + std::to_string(reload) + " reloads");
        Engine& engine = host.Scene().GetEngine();
        engine.Logger().echoToStderr = false;
        EXPECT_TRUE(engine.Find(kCorner)->ActiveInHierarchy());
        EXPECT_EQ(engine.Tasks().RunningCount(host.Scene().GetControllers().test.get()), 1);
        host.Advance(1.5);
        EXPECT_EQ(host.Scene().GetControllers().myMoney->EventGacha, 10);  // 20 in a new game
        engine.RequestReload();
        host.Frame(1.0 / 60);
    }
}

}  // namespace
}  // namespace wd
