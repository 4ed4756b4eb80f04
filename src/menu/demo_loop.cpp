/*
 * A running loop exists only as tasks started under this controller: each pass issues its three
 * commands, moves the banner on and queues a fresh pass, until stopping drops the tasks.
 */
#include "menu/demo_loop.h"

#include "menu/button_controller.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "shop/banners.h"
#include "wish/banner_kind.h"

namespace wd {

Test::Test(Engine& engine) : engine_(engine) {}

void Test::On() { engine_.Tasks().Start(this, &Test::TestTimer); }

void Test::Stop() { engine_.Tasks().StopAll(this); }

void Test::Swap() {
    // Steps before selecting, so c = 0 gives 1 first; with four kinds, c = 3 gives 4, which is out
    // of range and wraps to 0.
    c = c + 1 < kBannerKinds ? c + 1 : 0;
    banners->SelectBanner(c);
}

Task Test::TestTimer() {
    co_await Wait(kBeforeWishSeconds);
    buttonController->ButtonClick("10");
    co_await Wait(kBeforeSkipSeconds);
    buttonController->ButtonClick("Skip");
    co_await Wait(kBeforeCloseSeconds);
    buttonController->ButtonClick("CloseWish");
    Swap();
    // Started under the same owner, so Stop still finds the new pass.
    engine_.Tasks().Start(this, &Test::TestTimer);
}

void Test::Register(Automation& console) {
    const std::string name = "Test";
    console.Field(name, "c", [this] { return Json(c); });
    console.Reference(name, "buttonController", buttonController, "ButtonController");
    console.Reference(name, "charactersSplash", charactersSplash, "CharactersSplash");
    console.Reference(name, "banners", banners, "Banners");
    console.Op(name, "On", [this](const std::vector<std::string>&) { On(); });
    console.Op(name, "Stop", [this](const std::vector<std::string>&) { Stop(); });
    console.Op(name, "Swap", [this](const std::vector<std::string>&) { Swap(); });
}

}  // namespace wd
