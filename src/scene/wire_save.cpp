/*
 * Stores the addresses of five controllers in the save manager; it owns none of them, so they must
 * stay alive while it uses them.
 */
#include "scene/wire_save.h"

#include "save/save_manager.h"

namespace wd {

void WireSave(SaveManager& saveManager, Banners& banners, ButtonController& buttonController,
              Collection& collection, History& history, ShopWish& shopWish) {
    saveManager.banners = &banners;
    saveManager.buttonController = &buttonController;
    saveManager.collection = &collection;
    saveManager.history = &history;
    saveManager.shopWish = &shopWish;
}

}  // namespace wd
