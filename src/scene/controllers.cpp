#include "scene/controllers.h"

#include <stdexcept>

#include "platform/engine.h"
#include "scene/data_files.h"
#include "scene/links.h"
#include "scene/wire_ads.h"
#include "scene/wire_buffs.h"
#include "scene/wire_catalogue.h"
#include "scene/wire_collection.h"
#include "scene/wire_guide.h"
#include "scene/wire_diagnostics.h"
#include "scene/wire_history.h"
#include "scene/wire_kitchen.h"
#include "scene/wire_lang.h"
#include "scene/wire_menu.h"
#include "scene/wire_odds.h"
#include "scene/wire_reveal.h"
#include "scene/wire_settings.h"
#include "scene/wire_shop.h"
#include "scene/wire_translate.h"
#include "scene/wire_wallet.h"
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
    cookController = std::make_unique<CookController>(engine);
    buyCookPanel = std::make_unique<BuyCookPanel>(engine);
    cookSoundController = std::make_unique<CookSoundController>(engine);
    baffCookController = std::make_unique<BaffCookController>(engine);
    baffTimer = std::make_unique<BaffTimer>(engine);
    guideManager = std::make_unique<GuideManager>(engine);
    gameSettings = std::make_unique<GameSettings>(engine);
    oddsPanel = std::make_unique<OddsPanel>(engine);
    parameters = std::make_unique<Parameters>(engine);
    test = std::make_unique<Test>(engine);
}

Controllers::~Controllers() {
    // Tasks point into the controllers: end them before the controllers go.
    engine_.Tasks().StopEverything();
}

void Controllers::Wire(const Wiring& wiring, const std::string& dataDir) {
    // Each controller's objects and game data first; the catalogue and the
    // wish's tables before everything that is checked against them.
    WireWallet(wiring, dataDir, *myMoney);
    LoadCatalogue(*charactersSplash, wiring, dataDir);
    LoadWishTables(*wish, *charactersSplash, dataDir);
    WireBanners(wiring, dataDir, *banners, *wish);
    WireMenu(wiring, dataDir, *buttonController);
    WireReveal(wiring, dataDir, *charactersSplash);
    WireLanguages(wiring, dataDir, *languagesController);
    WireCollection(wiring, dataDir, *collection, *charactersSplash, *languagesController);
    WireHistory(wiring, *history);
    WireShop(wiring, *shopWish);
    WireCookController(wiring, dataDir, *cookController);
    WireBuyCookPanel(wiring, dataDir, *buyCookPanel);
    WireCookSounds(wiring, dataDir, *cookSoundController);
    WireCharacterBonus(wiring, dataDir, *baffCookController);
    WireCookTriggers(wiring, dataDir, cookTriggers);
    WireBaffTimer(wiring, *baffTimer);
    WireSwitchBanners(wiring, dataDir, *baffTimer);
    ApplyTranslateSettings(ReadTranslateSettings(dataDir), *languagesManager);
    WireGuide(wiring, *guideManager);
    WireGameSettings(wiring, *gameSettings);
    WireOdds(wiring, *oddsPanel);
    WireDiagnostics(wiring, *parameters);
    WireAds(wiring, dataDir, *initAd);
    // Then the links between the controllers, all in one place.
    LinkControllers(*this);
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
    cookController->Register(console);
    buyCookPanel->Register(console);
    cookSoundController->Register(console);
    for (std::size_t i = 0; i < cookTriggers.size(); ++i) cookTriggers[i]->Register(console, i);
    baffCookController->Register(console);
    baffTimer->Register(console);
    guideManager->Register(console);
    gameSettings->Register(console);
    oddsPanel->Register(console);
    test->Register(console);
    // Every reference a controller registered must have been linked.
    CheckLinks(console);
}

void Controllers::SceneCreated() {
    baffTimer->SceneCreated();
    cookController->SceneCreated();
    gameSettings->SceneCreated();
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
    // The pity counter and the panel follow the roll from the first frame.
    oddsPanel->Start();
    // The kitchen's bonus character comes from the owned characters, so
    // after the saved collection.
    baffCookController->Start();
    // The advertising service, once per scene start.
    initAd->InitAds();
    // The diagnostics display refreshes in every game, shown or not.
    parameters->Start();
    // The development translation tool: without an output folder, as on
    // every player's machine, it ends at once.
    languagesManager->Start();
}

}  // namespace wd
