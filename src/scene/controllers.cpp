#include "scene/controllers.h"

#include "platform/engine.h"
#include "scene/data_files.h"
#include "scene/wiring.h"

namespace wd {

Controllers::Controllers(Engine& engine) : engine_(engine) {
    myMoney = std::make_unique<MyMoney>(engine);
}

Controllers::~Controllers() {
    // Tasks point into the controllers: end them before the controllers go.
    engine_.Tasks().StopEverything();
}

void Controllers::Wire(const Wiring& wiring, const std::string& dataDir) {
    // The wallet: its widgets, and the amounts a new player starts with.
    MyMoney& money = *myMoney;
    const std::string who = "the wallet (MyMoney)";
    money.AurelitesCount = wiring.NeedText("Wallet/AurelitesCount", who);
    money.Wishes = wiring.NeedText("WishesPanel/Wishes", who);
    money.wishImage = wiring.NeedImage("WishesPanel/wishImage", who);

    const DataFile wallet(dataDir, "tables/wallet.json");
    const DataNode amounts = wallet.Root();
    amounts.OnlyKeys({"Aurelites", "StandartGacha", "EventGacha"});
    money.Aurelites = amounts.At("Aurelites").Int();
    money.StandartGacha = amounts.At("StandartGacha").Int();
    money.EventGacha = amounts.At("EventGacha").Int();
    money.IngridientsMoney = 0;
}

void Controllers::Register() {
    Automation& console = engine_.Console();
    myMoney->Register(console);
}

void Controllers::Start() {
    myMoney->UpdateInfo();
}

}  // namespace wd
