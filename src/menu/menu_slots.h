// What each entry of the main screen's scene-set arrays is. The scene fills
// the arrays in this order (scene/wire_menu.cpp) and the controllers index
// them only by these names.
#pragma once

#include <cstddef>

namespace wd::menu {

// ButtonController::Menu: the panels of the main screen.
inline constexpr std::size_t kMainContent = 0;  // the main screen's own content
inline constexpr std::size_t kCharactersPanel = 1;
inline constexpr std::size_t kWeaponsPanel = 2;
inline constexpr std::size_t kShopPanel = 3;
inline constexpr std::size_t kHistoryPanel = 4;
inline constexpr std::size_t kSettingsPanel = 5;
inline constexpr std::size_t kThanksPanel = 6;
inline constexpr std::size_t kClearProgressPanel = 7;
inline constexpr std::size_t kDisclaimerPanel = 8;
inline constexpr std::size_t kMenuPanels = 9;

// ButtonController::CanvasMenu: the screens.
inline constexpr std::size_t kMainScreen = 0;
inline constexpr std::size_t kWishScreen = 1;  // the reveal and the cards
inline constexpr std::size_t kKitchenScreen = 2;
inline constexpr std::size_t kScreens = 3;

// ButtonController::Video: the idle loop, then the falling-star videos by
// the best result of a request.
inline constexpr std::size_t kIdleVideo = 0;
inline constexpr std::size_t kFallingNoRare = 1;         // no 4-star or 5-star
inline constexpr std::size_t kFallingOneRare = 2;        // a single wish's 4-star
inline constexpr std::size_t kFallingManyRare = 3;       // a 4-star among several wishes
inline constexpr std::size_t kFallingOneLegendary = 4;   // a single wish's 5-star
inline constexpr std::size_t kFallingManyLegendary = 5;  // a 5-star among several wishes
inline constexpr std::size_t kVideos = 6;

// ButtonController::Click: button sounds. The entries without a name here
// are plain clicks that nothing plays by its index.
inline constexpr std::size_t kBannerChosenSound = 0;
inline constexpr std::size_t kPanelOpenedSound = 2;
inline constexpr std::size_t kShopAmountSound = 6;
inline constexpr std::size_t kWishSound = 7;
inline constexpr std::size_t kWishesBoughtSound = 8;
inline constexpr std::size_t kClickSounds = 9;

// ButtonController::Close: closing sounds.
inline constexpr std::size_t kPanelClosedSound = 1;
inline constexpr std::size_t kCloseSounds = 2;

// ButtonController::Splash: reveal sounds.
inline constexpr std::size_t kThreeStarSound = 0;
inline constexpr std::size_t kFourStarSound = 1;
inline constexpr std::size_t kFiveStarSound = 2;
inline constexpr std::size_t kCardsSound = 3;
inline constexpr std::size_t kSplashSounds = 4;

}  // namespace wd::menu
