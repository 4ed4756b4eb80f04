/*
 * Connects MyMoney to the widgets it draws on, then gives it its starting amounts. The widgets
 * come first, so a missing one throws before the amounts are read. Nothing is drawn here: the
 * function only stores pointers and numbers.
 */
#include "scene/wire_wallet.h"

#include "scene/data_files.h"
#include "scene/wiring.h"
#include "wish/my_money.h"

namespace wd {

namespace {

constexpr const char* kWho = "the wallet (MyMoney)";
constexpr const char* kRollOneButton = "MainScreen/Content/WishButtons/RollOneButton";
constexpr const char* kRollMoreButton = "MainScreen/Content/WishButtons/RollMoreButton";

}  // namespace

void WireWallet(const Wiring& wiring, const std::string& dataDir, MyMoney& money) {
    money.AurelitesCount = wiring.NeedText("Wallet/AurelitesCount", kWho);
    money.Wishes = wiring.NeedText("WishesPanel/Wishes", kWho);
    money.wishImage = wiring.NeedImage("WishesPanel/wishImage", kWho);
    // Held as std::string so that + can append the child's name; two plain char pointers cannot be
    // added.
    const std::string one = kRollOneButton;
    const std::string more = kRollMoreButton;
    money.RollOne = wiring.NeedText(one + "/RollOne", kWho);
    money.RollMore = wiring.NeedText(more + "/RollMore", kWho);
    money.wishImageButton1 = wiring.NeedImage(one + "/wishImageButton1", kWho);
    money.wishImageButton2 = wiring.NeedImage(more + "/wishImageButton2", kWho);
    money.AurelitesCountCookMenu = wiring.NeedText("KitchenScreen/StartPanel/Wallet/Aurelites/Value", kWho);
    money.IngridientsMoneyText = wiring.NeedText("KitchenScreen/StartPanel/Wallet/IngridientsPoints/Value", kWho);

    const DataFile wallet(dataDir, kWalletFile);
    const DataNode amounts = wallet.Root();
    // Names the only keys the file may hold, so a misspelt amount is reported rather than ignored.
    amounts.OnlyKeys({"Aurelites", "StandartGacha", "EventGacha"});
    money.Aurelites = amounts.At("Aurelites").Int();
    money.StandartGacha = amounts.At("StandartGacha").Int();
    money.EventGacha = amounts.At("EventGacha").Int();
    // This amount has no entry in the wallet file, so it starts at zero.
    money.IngridientsMoney = 0;
}

}  // namespace wd
