#include "scene/controllers.h"

#include <stdexcept>

#include "platform/engine.h"
#include "scene/data_files.h"
#include "scene/wire_catalogue.h"
#include "scene/wire_collection.h"
#include "scene/wire_history.h"
#include "scene/wire_lang.h"
#include "scene/wire_menu.h"
#include "scene/wire_reveal.h"
#include "scene/wire_save.h"
#include "scene/wire_shop.h"
#include "scene/wiring.h"

namespace wd {

Controllers::Controllers(Engine& engine) : engine_(engine) {
    myMoney = std::make_unique<MyMoney>(engine);
    charactersSplash = std::make_unique<CharactersSplash>(engine);
    wish = std::make_unique<Wish>(engine);
    shopWish = std::make_unique<ShopWish>();
    banners = std::make_unique<Banners>(engine);
    buttonController = std::make_unique<ButtonController>(engine);
    initAd = std::make_unique<InitAd>(engine);
    languagesManager = std::make_unique<LanguagesManager1>(engine);
    languagesController = std::make_unique<LanguagesController>(engine);
    saveManager = std::make_unique<SaveManager>(engine);
    history = std::make_unique<History>(engine);
    collection = std::make_unique<Collection>(engine);
}

Controllers::~Controllers() {
    // Tasks point into the controllers: end them before the controllers go.
    engine_.Tasks().StopEverything();
}

void Controllers::Wire(const Wiring& wiring, const std::string& dataDir) {
    // The wallet: its widgets on the top bar, and what a new player starts with.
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

    // The catalogue and the wish's tables, then everything that points at them.
    LoadCatalogue(*charactersSplash, wiring, dataDir);
    wish->charactersSplash = charactersSplash.get();
    wish->myMoney = myMoney.get();
    LoadWishTables(*wish, *charactersSplash, dataDir);

    WireMenu(wiring, dataDir,
             MenuParts{*banners, *buttonController, *initAd, *shopWish, *myMoney, *wish,
                       *charactersSplash});
    WireReveal(wiring, dataDir, *charactersSplash, *wish, *buttonController);
    WireLanguages(wiring, dataDir, *languagesManager, *languagesController, *saveManager, *myMoney,
                  *wish, *charactersSplash);
    WireCollection(wiring, dataDir,
                   CollectionParts{*collection, *wish, *charactersSplash, *myMoney, *languagesController});
    buttonController->collection = collection.get();
    saveManager->collection = collection.get();
    WireHistory(wiring, *history, *banners, *wish, *charactersSplash);
    WireShop(wiring, *shopWish, *myMoney, *buttonController, *banners);
    WireMenuPanels(wiring, dataDir, MenuPanelParts{*buttonController, *history, *saveManager});
    WireSave(*saveManager, *banners, *buttonController, *collection, *history, *shopWish);
}

void Controllers::Register() {
    Automation& console = engine_.Console();
    myMoney->Register(console);
    charactersSplash->Register(console);
    wish->Register(console);
    banners->Register(console);
    buttonController->Register(console);
    initAd->Register(console);
    languagesManager->Register(console);
    languagesController->Register(console);
    saveManager->Register(console);
    history->Register(console);
    collection->Register(console);
    shopWish->Register(console);
}

void Controllers::Start() {
    // The saved state first: everything after it reads loaded values.
    saveManager->Load();
    // With the names of the current language in place, the roll's tables
    // must hold together.
    try {
        wish->CheckTables();
    } catch (const std::invalid_argument& error) {
        throw DataError(std::string("data/tables: the wish tables cannot be rolled: ") + error.what());
    }
    // Then, in this order: the banner countdown and selection, the passive
    // income, the menu (ticks due at the same moment run in this order too).
    banners->Start();
    collection->Start();
    buttonController->Start();
}

}  // namespace wd
