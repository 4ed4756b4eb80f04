// Wiring of the saved state: the save manager's references to the
// controllers whose values it loads and saves (the language side's
// references are set by WireLanguages).
#pragma once

namespace wd {

class Banners;
class ButtonController;
class Collection;
class History;
class SaveManager;
class ShopWish;

void WireSave(SaveManager& saveManager, Banners& banners, ButtonController& buttonController,
              Collection& collection, History& history, ShopWish& shopWish);

}  // namespace wd
