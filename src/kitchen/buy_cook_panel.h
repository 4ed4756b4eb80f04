// The kitchen's purchase panel: ingredients for Aurelites, recipes for
// Aurelites or ingredient points as each recipe says. It shows the item, its
// rarity, its unit price and a quantity slider whose range is what the
// player can afford; what it sells is decided by the kitchen's PanelType.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/widgets.h"

namespace wd {

class Automation;
class CookController;
class CookSoundController;
class Engine;
class MyMoney;

class BuyCookPanel {
public:
    explicit BuyCookPanel(Engine& engine) : engine_(engine) {}

    Object* BuyPanel = nullptr;
    Slider* CountSlider = nullptr;  // the quantity, in whole numbers
    // How the slider is drawn: a filled image up to the value and a handle
    // standing at it.
    Image* SliderFill = nullptr;
    Object* SliderHandle = nullptr;
    Text* MinCount = nullptr;
    Text* MaxCount = nullptr;
    Text* CostText = nullptr;  // red when the player cannot pay
    Text* CountText = nullptr;
    Image* TypeMoney = nullptr;  // the currency icon
    // 0: the description of every recipe (also read by the detail panel).
    std::vector<std::string> TranslateText;
    Image* RarityBG = nullptr;
    Image* BuyObject = nullptr;
    Text* NameObject = nullptr;
    Text* DescriptionObject = nullptr;
    std::vector<Object*> Stars;  // rarity r shows the first r + 1

    // Linked by the scene.
    CookController* cookController = nullptr;
    MyMoney* myMoney = nullptr;
    CookSoundController* cookSoundController = nullptr;

    // Shows the panel for the item at position `id` of the kind the
    // kitchen's PanelType names.
    void OpenPanel(int id);
    // Bound to the slider's value changes.
    void SliderUpdate();
    // "Cancel", "Buy", "Plus", "Minus"; anything else does nothing.
    void ButtonController(const std::string& type);

    // Fields, references and operations under "BuyCookPanel".
    void Register(Automation& console);

private:
    int Quantity() const;
    void SetRange(int balance);

    [[maybe_unused]] Engine& engine_;
    int Cost = 0;      // unit price of the item on the panel
    int LastCost = 0;  // Cost times the quantity
    int Id = 0;        // position of the item in ingridients or recept
    bool LockBuy = false;  // the player cannot pay for one unit
};

}  // namespace wd
