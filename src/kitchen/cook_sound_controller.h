// Every sound of the kitchen. The kitchen asks for a sound by its kind; the
// player plays its clip once on the kitchen's main source. The frying and
// ticking loops have sources of their own, which the cooking starts, stops
// and fades itself.
#pragma once

#include <vector>

#include "platform/media.h"
#include "platform/object.h"

namespace wd {

class Automation;
class Engine;

class CookSoundController {
public:
    enum class SoundType {
        BadDish = 0,
        GoodDish = 1,
        BestDish = 2,
        SwapCookMenu = 3,
        SwapFilter = 4,
        KotelDrop = 5,
        TimerSound = 6,
        Select = 7,
        Click = 8,
        Cook = 9,
        OpenFilter = 10,
        BuySound = 11,
        Close = 12,
        OpenFirst = 13,
    };

    explicit CookSoundController(Engine& engine) : engine_(engine) {}

    std::vector<const SoundClip*> DishSound;  // by quality: 0 Bad, 1 Good, 2 Best
    std::vector<const SoundClip*> Button;     // the interface sounds
    std::vector<const SoundClip*> Other;      // 0: the ingredients dropping into the pot
    SoundSource* CookSource = nullptr;        // plays every clip once
    SoundSource* FryingSource = nullptr;      // the frying loop, its own clip
    SoundSource* TimerSound = nullptr;        // the ticking while the arrow moves, its own clip

    void SoundController(SoundType type);

    // Operation SoundController (the kind's number).
    void Register(Automation& console);

private:
    [[maybe_unused]] Engine& engine_;
};

}  // namespace wd
