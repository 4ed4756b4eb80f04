/*
 * Builds a table of named console scripts and plays one of them on a fresh scene. The scripts are
 * made by appending to shared beginnings, so a deeper screen replays the steps of the one it grows
 * from. Order matters within a script: a click acts on the state that the earlier commands and
 * advances have left. Opening a screen fixes the seed first, then runs its whole script through
 * the console, and hands over the scene only if that succeeds.
 */
#include "app/screen_tour.h"

#include <sstream>

#include "app/console.h"

namespace wd {

namespace {

// Every script begins with these lines, so a change here shifts all the screens by the same
// virtual time, now 2 seconds.
constexpr const char* kStart =
    "advance 1\n"
    "click Disclaimer\n"
    "advance 1\n";

// Two ten-wishes skipped through: characters and weapons to show in the
// panels and in the kitchen.
constexpr const char* kTwoTenWishes =
    "set MyMoney.EventGacha 40\n"
    "click MainScreen/Content/WishButtons/RollMoreButton\n"
    "call ButtonController.ButtonClick Skip\n"
    "advance 3\n"
    "call ButtonController.ButtonClick CloseWish\n"
    "advance 1\n"
    "click MainScreen/Content/WishButtons/RollMoreButton\n"
    "call ButtonController.ButtonClick Skip\n"
    "advance 3\n"
    "call ButtonController.ButtonClick CloseWish\n"
    "advance 1\n";

// A ten-wish with a five-star in it, from the first fall of the star.
constexpr const char* kTenWish =
    "set MyMoney.EventGacha 20\n"
    "set Wish.LegendaryGarant 88\n"
    "click MainScreen/Content/WishButtons/RollMoreButton\n";

// Adds no separator, so `lines` must end with a newline or the copies run together. Zero times
// gives an empty string.
std::string Repeat(const std::string& lines, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += lines;
    return all;
}

std::vector<TourScreen> MakeTour() {
    const std::string start = kStart;
    const std::string panels = start + kTwoTenWishes;
    const std::string kitchen = panels + "click MainScreen/Content/KitchenButtons/KitchenButton\nadvance 0.5\n";
    // Each count is set before its Buy click, and the money is set once ahead of all three
    // purchases, which take 20, 10 and 10.
    const std::string cooking = kitchen +
                                "click Dish_starlit_pancakes\n"
                                "set MyMoney.Aurelites 16000\n"
                                "click NeedIngridientsContent/IngridientsCard0\n"
                                "set BuyCookPanel.CountSlider 20\n"
                                "click BuyCookPanel/Window/Buy\n"
                                "click NeedIngridientsContent/IngridientsCard1\n"
                                "set BuyCookPanel.CountSlider 10\n"
                                "click BuyCookPanel/Window/Buy\n"
                                "click NeedIngridientsContent/IngridientsCard2\n"
                                "set BuyCookPanel.CountSlider 10\n"
                                "click BuyCookPanel/Window/Buy\n"
                                "click StartMenuRightPanel/StartMenuCookButton\n"
                                "advance 0.5\n"
                                "click ConfirmDish/CookFoodButton\n"
                                "advance 0.7\n";
    // Counted from the new game this is 2 + 9.5 = 11.5 virtual seconds; "falling_star" stops the
    // same wish after 2 + 3 = 5.
    const std::string reveal = start + kTenWish + "advance 9.5\n";
    const std::string guide = start + "click MainScreen/GuideButton\nadvance 1\n";
    const std::string video = start +
                              "advance 3\n"
                              "click Wallet/PlusAurelites\n"
                              "advance 1\n"
                              "click Wallet/AdConfirm\n"
                              "advance 2\n";
    // "cards" goes on from "reveal" with ten taps: two followed by 2.6 s, seven by 1.8 s and a
    // last one by 4 s, 21.8 s in all. Entries that share a beginning also share a seed, so
    // "characters" through "kitchen_pot" all replay the same wishes with seed 2.
    return {
        {"main", 5, start},
        {"falling_star", 5, start + kTenWish + "advance 3\n"},
        {"reveal", 5, reveal},
        {"cards", 5, reveal + Repeat("click WishScreen/TapZone\nadvance 2.6\n", 2) +
                         Repeat("click WishScreen/TapZone\nadvance 1.8\n", 7) + "click WishScreen/TapZone\nadvance 4\n"},
        {"characters", 2, panels + "call ButtonController.ButtonClick CharactersOpen\nadvance 1\n"},
        {"weapons", 2, panels + "call ButtonController.ButtonClick WeaponsOpen\nadvance 1\n"},
        {"history", 2, panels + "call ButtonController.ButtonClick OpenHistory\nadvance 1\n"},
        {"shop", 2, panels + "call ButtonController.ButtonClick OpenBuyWish\nadvance 1\n"},
        {"settings", 2, panels + "call ButtonController.ButtonClick SettingsOpen\nadvance 1\n"},
        {"kitchen", 2, kitchen},
        {"kitchen_pot", 2, cooking},
        {"guide", 3, guide},
        {"guide_page", 3, guide + "click GuidePanel/TopicMenu/GamePlayTopic\nadvance 1.5\n"},
        {"advert_video", 1, video},
    };
}

}  // namespace

const std::vector<TourScreen>& TourScreens() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const std::vector<TourScreen> tour = MakeTour();
    return tour;
}

std::unique_ptr<SceneHost> OpenTourScreen(const TourScreen& screen, SceneOptions options, std::string& error) {
    // This must come before the host is made: its constructor builds the scene at once and keeps
    // the options for later rebuilds. `options` is a copy, so the caller's seed stays as it was.
    options.services.seed = static_cast<std::uint64_t>(screen.seed);
    // A scene that cannot be built throws from here; `error` only reports commands that failed.
    auto host = std::make_unique<SceneHost>(options);
    host->Scene().GetEngine().Logger().echoToStderr = false;
    // The added newline ends a last command that has none of its own.
    std::istringstream in(screen.commands + "\n");
    std::ostringstream out;
    const int status = RunConsole(*host, in, out, {});
    if (status != 0) {
        // The console's output is collected in `out` and used only here, behind the screen's name;
        // on success `error` is left untouched. The half-driven host is destroyed on return.
        error = screen.name + ": " + out.str();
        return nullptr;
    }
    return host;
}

}  // namespace wd
