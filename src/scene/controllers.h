// Every controller of the scene, one instance each, owned for the life of
// the scene. The scene creates them, sets their references and game data,
// and runs their start-up in the game's order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/init_ad.h"
#include "buffs/baff_cook_controller.h"
#include "buffs/baff_timer.h"
#include "kitchen/buy_cook_panel.h"
#include "kitchen/cook_controller.h"
#include "kitchen/cook_sound_controller.h"
#include "kitchen/cook_trigger.h"
#include "localisation/languages_controller.h"
#include "localisation/languages_manager.h"
#include "menu/button_controller.h"
#include "menu/demo_loop.h"
#include "menu/game_settings.h"
#include "menu/guide_manager.h"
#include "menu/odds_panel.h"
#include "menu/parameters.h"
#include "records/collection.h"
#include "records/history.h"
#include "reveal/characters_splash.h"
#include "save/save_manager.h"
#include "shop/banners.h"
#include "shop/shop_wish.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {

class Engine;
class Wiring;

class Controllers {
public:
    explicit Controllers(Engine& engine);
    ~Controllers();

    // Sets every reference and table from the scene and the data files;
    // throws DataError for anything missing or malformed.
    void Wire(const Wiring& wiring, const std::string& dataDir);
    // Registers fields, references and operations with the automation
    // console; throws DataError when a registered reference is unlinked.
    void Register();
    // What the controllers do as soon as the scene is created, before any
    // scene-start work (the saved state is not loaded yet).
    void SceneCreated();
    // The start-up at scene start, in order.
    void Start();

    std::unique_ptr<MyMoney> myMoney;
    std::unique_ptr<CharactersSplash> charactersSplash;
    std::unique_ptr<Wish> wish;
    std::unique_ptr<ShopWish> shopWish;
    std::unique_ptr<Banners> banners;
    std::unique_ptr<ButtonController> buttonController;
    std::unique_ptr<InitAd> initAd;
    std::unique_ptr<LanguagesManager1> languagesManager;
    std::unique_ptr<LanguagesController> languagesController;
    std::unique_ptr<SaveManager> saveManager;
    std::unique_ptr<History> history;
    std::unique_ptr<Collection> collection;
    std::unique_ptr<CookController> cookController;
    std::unique_ptr<BuyCookPanel> buyCookPanel;
    std::unique_ptr<CookSoundController> cookSoundController;
    std::vector<std::unique_ptr<CookTrigger>> cookTriggers;  // one per timing zone
    std::unique_ptr<BaffCookController> baffCookController;
    std::unique_ptr<BaffTimer> baffTimer;
    // The guide: its own buttons call it, and it calls no one.
    std::unique_ptr<GuideManager> guideManager;
    // The player's settings in the settings panel: its own widgets call it.
    std::unique_ptr<GameSettings> gameSettings;
    // Pity and odds of the selected banner: reads the roll, changes nothing.
    std::unique_ptr<OddsPanel> oddsPanel;
    // The development aids: the memory display and the demo loop.
    std::unique_ptr<Parameters> parameters;
    std::unique_ptr<Test> test;

private:
    Engine& engine_;
};

}  // namespace wd
