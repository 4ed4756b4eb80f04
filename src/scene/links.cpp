// Who talks to whom. Each block is one controller and the controllers it
// reads, writes or calls; the scene refuses to start while a reference that
// a controller registered is left out here (CheckLinks).

#include "scene/links.h"

#include "platform/automation.h"
#include "scene/controllers.h"
#include "scene/game_scene.h"

namespace wd {

void LinkControllers(Controllers& c) {
    // The wallet redraws the wish count of the selected banner's kind with
    // the shop's wish pictures.
    c.myMoney->banners = c.banners.get();
    c.myMoney->shopWish = c.shopWish.get();

    // The roll reads the selection and the catalogue, restarts the menu's
    // falling-star video and records into the collection and the history.
    c.wish->banners = c.banners.get();
    c.wish->buttonController = c.buttonController.get();
    c.wish->myMoney = c.myMoney.get();
    c.wish->charactersSplash = c.charactersSplash.get();
    c.wish->collection = c.collection.get();
    c.wish->history = c.history.get();

    // The banner selection redraws the wallet and the shop's wish picture
    // and plays the menu's sounds.
    c.banners->myMoney = c.myMoney.get();
    c.banners->shopWish = c.shopWish.get();
    c.banners->buttonController = c.buttonController.get();

    // The shop spends from the wallet for the selected banner's kind and
    // closes its menu panel.
    c.shopWish->myMoney = c.myMoney.get();
    c.shopWish->buttonController = c.buttonController.get();
    c.shopWish->banners = c.banners.get();

    // The reveal shows the wish's results with the menu's videos and sounds
    // and marks duplicates from the collection.
    c.charactersSplash->wish = c.wish.get();
    c.charactersSplash->buttonController = c.buttonController.get();
    c.charactersSplash->collection = c.collection.get();

    // The history reads the selection to choose its list (the roll writes
    // each result into it).
    c.history->banners = c.banners.get();
    c.history->wish = c.wish.get();
    c.history->charactersSplash = c.charactersSplash.get();

    // The collection enters the wish's results, pays into the wallet and
    // tells the kitchen's character bonus about new characters.
    c.collection->wish = c.wish.get();
    c.collection->charactersSplash = c.charactersSplash.get();
    c.collection->myMoney = c.myMoney.get();
    c.collection->baffCookController = c.baffCookController.get();

    // The menu dispatches to nearly everyone.
    ButtonController& menu = *c.buttonController;
    menu.shopWish = c.shopWish.get();
    menu.wish = c.wish.get();
    menu.charactersSplash = c.charactersSplash.get();
    menu.banners = c.banners.get();
    menu.myMoney = c.myMoney.get();
    menu.history = c.history.get();
    menu.collection = c.collection.get();
    menu.saveManager = c.saveManager.get();
    menu.AdController = c.initAd.get();
    menu.cookController = c.cookController.get();
    menu.baffTimer = c.baffTimer.get();

    // The kitchen: it spends from the wallet, plays its sounds, opens its
    // purchase panel, rolls the bonus dish, holds the buff countdowns while
    // it is open and, when left, starts the banner countdown and the income
    // again and brings back the menu.
    CookController& kitchen = *c.cookController;
    kitchen.buttonController = c.buttonController.get();
    kitchen.baffCookController = c.baffCookController.get();
    kitchen.buyCookPanel = c.buyCookPanel.get();
    kitchen.myMoney = c.myMoney.get();
    kitchen.cookSoundController = c.cookSoundController.get();
    kitchen.banners = c.banners.get();
    kitchen.collection = c.collection.get();
    kitchen.baffTimer = c.baffTimer.get();
    kitchen.AdController = c.initAd.get();
    c.buyCookPanel->cookController = c.cookController.get();
    c.buyCookPanel->myMoney = c.myMoney.get();
    c.buyCookPanel->cookSoundController = c.cookSoundController.get();
    for (const auto& zone : c.cookTriggers) zone->cookController = c.cookController.get();
    // The bonus character reads the owned characters and the dish being cooked.
    c.baffCookController->cookController = c.cookController.get();
    c.baffCookController->collection = c.collection.get();

    // The buff countdowns sell dishes into the wallet, bring back the
    // menu after a banner switch, add to the wish's five-star chance and to the
    // income factor, halt and restart the banner countdown and read the
    // current dish.
    BaffTimer& buffs = *c.baffTimer;
    buffs.cookController = c.cookController.get();
    buffs.banners = c.banners.get();
    buffs.wish = c.wish.get();
    buffs.collection = c.collection.get();
    buffs.myMoney = c.myMoney.get();
    buffs.buttonController = c.buttonController.get();

    // The adverts pay into the wallet.
    c.initAd->myMoney = c.myMoney.get();

    // The languages: the texts of single widgets come from the dictionary.
    c.languagesController->languagesManager = c.languagesManager.get();

    // The saved state loads into and saves from every owner of a stored
    // value, and pours the texts of the language into them.
    SaveManager& save = *c.saveManager;
    save.collection = c.collection.get();
    save.myMoney = c.myMoney.get();
    save.wish = c.wish.get();
    save.banners = c.banners.get();
    save.charactersSplash = c.charactersSplash.get();
    save.languagesController = c.languagesController.get();
    save.languagesManager = c.languagesManager.get();
    save.shopWish = c.shopWish.get();
    save.history = c.history.get();
    save.buttonController = c.buttonController.get();
    save.cookController = c.cookController.get();
    save.buyCookPanel = c.buyCookPanel.get();

    // The odds panel reads the roll, the selection and the catalogue's
    // names, in the words of the language, with the menu's sounds.
    OddsPanel& odds = *c.oddsPanel;
    odds.wish = c.wish.get();
    odds.banners = c.banners.get();
    odds.charactersSplash = c.charactersSplash.get();
    odds.languagesManager = c.languagesManager.get();
    odds.buttonController = c.buttonController.get();

    // The demo loop presses the menu's wish buttons and selects the banners.
    c.test->buttonController = c.buttonController.get();
    c.test->charactersSplash = c.charactersSplash.get();
    c.test->banners = c.banners.get();
}

void CheckLinks(const Automation& console) {
    const std::vector<std::string> unlinked = console.UnlinkedReferences();
    if (unlinked.empty()) return;
    std::string list;
    for (const std::string& name : unlinked) list += (list.empty() ? "" : ", ") + name;
    throw DataError("the scene's links (src/scene/links.cpp): " + unlinked.front() +
                    " is not linked to its controller, so the scene cannot start (unlinked: " + list + ")");
}

}  // namespace wd
