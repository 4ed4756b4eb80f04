/*
 * Maps each kind of sound to one clip and plays it. SoundController picks the clip from DishSound,
 * Button or Other by a fixed position and hands it to CookSource, while the timer kind starts its
 * own source and returns. Register lets the automation console make the same call by number. The
 * lists are indexed without a bounds check, so DishSound needs three entries, Button nine and
 * Other one before their kinds are asked for.
 */
#include "kitchen/cook_sound_controller.h"

#include <string>
#include <vector>

#include "kitchen/kitchen_types.h"
#include "platform/automation.h"

namespace wd {

namespace {

// Where each kind's clip sits in the interface sounds.
constexpr std::size_t kOpenFilterClip = 0;
constexpr std::size_t kSwapFilterClip = 1;
// Positions in Button are independent of the SoundType numbers: Select is kind 7 but clip 2.
constexpr std::size_t kSelectClip = 2;
constexpr std::size_t kClickClip = 3;
constexpr std::size_t kCookClip = 4;
constexpr std::size_t kSwapCookMenuClip = 5;
constexpr std::size_t kBuyClip = 6;
constexpr std::size_t kCloseClip = 7;
constexpr std::size_t kOpenFirstClip = 8;
constexpr std::size_t kKotelDropClip = 0;  // in Other

}  // namespace

void CookSoundController::SoundController(SoundType type) {
    const SoundClip* clip = nullptr;
    switch (type) {
        case SoundType::BadDish: clip = DishSound[kBadDish]; break;
        case SoundType::GoodDish: clip = DishSound[kGoodDish]; break;
        case SoundType::BestDish: clip = DishSound[kBestDish]; break;
        case SoundType::SwapCookMenu: clip = Button[kSwapCookMenuClip]; break;
        case SoundType::SwapFilter: clip = Button[kSwapFilterClip]; break;
        case SoundType::KotelDrop: clip = Other[kKotelDropClip]; break;
        case SoundType::TimerSound:
            // The ticking has its own source and clip, at whatever volume it has.
            TimerSound->Play();
            return;
        case SoundType::Select: clip = Button[kSelectClip]; break;
        case SoundType::Click: clip = Button[kClickClip]; break;
        case SoundType::Cook: clip = Button[kCookClip]; break;
        case SoundType::OpenFilter: clip = Button[kOpenFilterClip]; break;
        case SoundType::BuySound: clip = Button[kBuyClip]; break;
        case SoundType::Close: clip = Button[kCloseClip]; break;
        case SoundType::OpenFirst: clip = Button[kOpenFirstClip]; break;
        // A number that matches no kind, such as 14 from the console, plays nothing.
        default: return;
    }
    CookSource->PlayOneShot(clip);
}

void CookSoundController::Register(Automation& console) {
    console.Op("CookSoundController", "SoundController", [this](const std::vector<std::string>& args) {
        SoundController(static_cast<SoundType>(Automation::IntArg(args, 0, "CookSoundController.SoundController")));
    });
}

}  // namespace wd
