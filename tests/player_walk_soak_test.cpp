// A player who clicks at random: a seeded walk through the whole game that
// presses only what a player could press (shown, enabled, on the canvas and
// not covered by anything else), drags the sliders, picks from the lists,
// presses the keys the game knows, waits, minimises the window, watches or
// closes the adverts and now and then quits and starts the game again.
// After every step the game's books and its screen must hold (see
// BrokenRules and BrokenScreen).
//
// The normal suite walks a few virtual minutes; the sanitizer run sets
//   WD_SOAK_SECONDS  virtual seconds to walk (e.g. 3600),
//   WD_SOAK_SEED     the walk's seed (default 1),
//   WD_SOAK_TRACE=1  prints every step.
// A failure names the seed and the step, and the same seed walks the same
// way again (the g++ and the clang builds walk alike, too).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/input.h"
#include "app/keys.h"
#include "app/scene_host.h"
#include "platform/house_adverts.h"
#include "platform/store.h"
#include "shop/banners.h"
#include "test_support.h"

#if defined(__SANITIZE_ADDRESS__)
#define WD_WALK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WD_WALK_SANITIZED 1
#endif
#endif
#ifdef WD_WALK_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace wd {
namespace {

using test_support::TempFolder;

constexpr int kEventPity = 89;
constexpr int kWeaponPity = 89;
constexpr int kStandardPity = 70;
constexpr float kCanvasWidth = 1920.0f;
constexpr float kCanvasHeight = 1080.0f;

// Every rule of the game's books that a player's clicks must never break,
// one line per broken rule (none when all hold).
std::vector<std::string> BrokenRules(const Controllers& game) {
    std::vector<std::string> broken;
    const auto rule = [&broken](bool holds, const std::string& what) {
        if (!holds) broken.push_back(what);
    };
    const auto within = [&rule](int value, int low, int high, const std::string& name) {
        rule(value >= low && value <= high,
             name + " is " + std::to_string(value) + ", outside " + std::to_string(low) + ".." +
                 std::to_string(high));
    };
    const auto notNegative = [&rule](double value, const std::string& name) {
        std::ostringstream text;
        text << name << " is " << value << ", below 0";
        rule(value >= 0, text.str());
    };

    const MyMoney& wallet = *game.myMoney;
    notNegative(wallet.Aurelites, "MyMoney.Aurelites");
    notNegative(wallet.StandartGacha, "MyMoney.StandartGacha");
    notNegative(wallet.EventGacha, "MyMoney.EventGacha");
    notNegative(wallet.IngridientsMoney, "MyMoney.IngridientsMoney");
    // What the player reads is what they hold.
    const auto shows = [&rule](const Text* text, int amount, const std::string& where) {
        if (text == nullptr) return;
        rule(text->text == std::to_string(amount),
             where + " shows \"" + text->text + "\" for " + std::to_string(amount));
    };
    shows(wallet.AurelitesCount, wallet.Aurelites, "the wallet");
    shows(wallet.AurelitesCountCookMenu, wallet.Aurelites, "the kitchen's wallet");
    shows(wallet.IngridientsMoneyText, wallet.IngridientsMoney, "the kitchen's ingredient points");

    // A counter at its hard pity always yields a 5-star, which sets it to 0.
    const Wish& wish = *game.wish;
    within(wish.LegendaryGarant, 0, kEventPity, "Wish.LegendaryGarant");
    within(wish.LegendaryWeapon, 0, kWeaponPity, "Wish.LegendaryWeapon");
    within(wish.StandartLegendary, 0, kStandardPity, "Wish.StandartLegendary");
    notNegative(wish.RareGarant, "Wish.RareGarant");

    const Banners& banners = *game.banners;
    within(banners.ButtonNumber, 0, 3, "Banners.ButtonNumber");
    const int sets = static_cast<int>(banners.currentBanners.size());
    within(banners.BannerNumber, 0, sets - 1, "Banners.BannerNumber");
    within(static_cast<int>(wish.banner1.size()), sets, sets, "the character banner table's sets");
    within(banners.TimerInt, 0, Banners::kSetSeconds, "Banners.TimerInt");

    const History& history = *game.history;
    const int most = static_cast<int>(History::kMaxRecords);
    within(static_cast<int>(history.droppedCharacters.size()), 0, most, "History.droppedCharacters");
    within(static_cast<int>(history.droppedEventsWeapon.size()), 0, most, "History.droppedEventsWeapon");
    within(static_cast<int>(history.droppedStandart.size()), 0, most, "History.droppedStandart");

    const Collection& collection = *game.collection;
    for (const Collection::Character& group : collection.characters) {
        for (const Collection::ShablonCharacter& entry : group.characters) {
            within(entry.C, 0, Collection::kMaxLevel, "the level of character " + entry.Name);
            notNegative(entry.PlusAurelites, "the income of character " + entry.Name);
        }
    }
    for (const auto* list : {&collection.weapons.FourStarWeapon, &collection.weapons.FiveStarWeapon}) {
        for (const Collection::Shablon& entry : *list) {
            within(entry.C, 0, Collection::kMaxLevel, "the level of weapon " + entry.Name);
            notNegative(entry.PlusAurelites, "the income of weapon " + entry.Name);
        }
    }
    within(collection.timerForAurelites, 0, Collection::kTimerStart, "Collection.timerForAurelites");

    const CookController& kitchen = *game.cookController;
    for (const CookController::Dish& dish : kitchen.dishes) {
        notNegative(dish.countDishes.BestDish, "the Best count of dish " + dish.Name);
        notNegative(dish.countDishes.GoodDish, "the Good count of dish " + dish.Name);
        notNegative(dish.countDishes.BadDish, "the Bad count of dish " + dish.Name);
    }
    for (const CookController::Ingridients& item : kitchen.ingridients) {
        notNegative(item.count, "the count of ingredient " + item.Name);
    }
    for (const CookController::Recept& item : kitchen.recept) notNegative(item.Count, "the count of recipe " + item.Name);

    // A buff's addition is taken back exactly when it ends: with none
    // running, the chance bonus is 0 and the income factor exactly 1.
    const BaffTimer& buffs = *game.baffTimer;
    const int timers[] = {buffs.ChanceUpSeconds, buffs.PassiveFactorSeconds, buffs.BannerRefreshSeconds,
                          buffs.SellFoodSeconds, buffs.StopBannerTimerSeconds, buffs.UniversalSeconds};
    bool running = false;
    for (const int seconds : timers) {
        notNegative(seconds, "a buff's seconds left");
        running = running || seconds > 0;
    }
    notNegative(wish.BonusLegendary, "Wish.BonusLegendary");
    if (!running) {
        rule(wish.BonusLegendary == 0, "Wish.BonusLegendary is " + std::to_string(wish.BonusLegendary) +
                                           " with no buff running");
        rule(collection.Bonus == BaffTimer::kBaseIncomeFactor,
             "Collection.Bonus is " + std::to_string(collection.Bonus) + " with no buff running");
    }
    return broken;
}

// What the screen must never show, one line per object that shows it: a
// place or a size that is not a number, a fill bar outside its track, a
// slider past its ends, a text with a blank left unfilled.
std::vector<std::string> BrokenScreen(Object& root) {
    std::vector<std::string> broken;
    root.ForEach([&broken](Object& object) {
        if (!object.ActiveInHierarchy()) return;
        const float numbers[] = {object.position.x, object.position.y, object.size.x, object.size.y,
                                 object.scale.x,    object.scale.y,    object.rotation};
        for (const float number : numbers) {
            if (!std::isfinite(number)) {
                broken.push_back(object.Path() + " has a place or size that is not a number");
                break;
            }
        }
        if (const Image* image = object.GetImage(); image != nullptr && image->fillMethod != FillMethod::None) {
            if (!(image->fillAmount >= 0.0f && image->fillAmount <= 1.0f)) {
                broken.push_back(object.Path() + " is filled to " + std::to_string(image->fillAmount));
            }
        }
        if (const Slider* slider = object.GetSlider()) {
            if (!(slider->Value() >= slider->Min() && slider->Value() <= slider->Max())) {
                broken.push_back(object.Path() + " stands at " + std::to_string(slider->Value()) + ", outside " +
                                 std::to_string(slider->Min()) + ".." + std::to_string(slider->Max()));
            }
        }
        if (const Text* text = object.GetText(); text != nullptr && text->text.find("{0}") != std::string::npos) {
            broken.push_back(object.Path() + " shows \"" + text->text + "\"");
        }
    });
    return broken;
}

// A crash (a sanitizer's report, a failed library check, a bad pointer)
// ends the process before the test can say where the walk was, so the walk
// keeps the words ready: a signal handler and the sanitizers' last call
// write them.
char g_lastWords[160] = "";
std::size_t g_lastWordsLength = 0;

extern "C" void SayWhereTheWalkDied() {
    if (g_lastWordsLength > 0) {
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, g_lastWords, g_lastWordsLength);
    }
}

extern "C" void DieSayingWhere(int number) {
    SayWhereTheWalkDied();
    std::signal(number, SIG_DFL);
    std::raise(number);
}

// While it lives, a crash names the walk's seed and step.
class LastWords {
public:
    LastWords() {
        // The address sanitizer handles bad pointers itself and then calls
        // its death callback; without it, the signals say it.
#ifdef WD_WALK_SANITIZED
        __sanitizer_set_death_callback(SayWhereTheWalkDied);
        const int signals[] = {SIGABRT};
#else
        const int signals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE};
#endif
        for (const int number : signals) saved_.emplace_back(number, std::signal(number, DieSayingWhere));
    }
    ~LastWords() {
        for (const auto& [number, handler] : saved_) std::signal(number, handler);
#ifdef WD_WALK_SANITIZED
        __sanitizer_set_death_callback(nullptr);
#endif
        g_lastWordsLength = 0;
    }
    LastWords(const LastWords&) = delete;
    LastWords& operator=(const LastWords&) = delete;

    void Set(std::uint64_t seed, long step, double seconds) {
        const int length = std::snprintf(g_lastWords, sizeof g_lastWords,
                                         "player walk died: seed %llu, step %ld at %.3f virtual s\n",
                                         static_cast<unsigned long long>(seed), step, seconds);
        g_lastWordsLength = length > 0 ? std::min(static_cast<std::size_t>(length), sizeof g_lastWords - 1) : 0;
    }

private:
    std::vector<std::pair<int, void (*)(int)>> saved_;
};

// Where the walk begins: a new player, or a player with plenty of
// everything, so that random clicks also reach cooking, the buffs and the
// banner switch.
enum class WalkStart { NewPlayer, Stocked };

// A well-stocked player's progress, set on the controllers (a quit then
// saves it).
void Stock(Controllers& game) {
    game.myMoney->Aurelites = 500000;
    game.myMoney->EventGacha = 300;
    game.myMoney->StandartGacha = 300;
    game.myMoney->IngridientsMoney = 20000;
    for (CookController::Ingridients& item : game.cookController->ingridients) item.count = 40;
    for (CookController::Recept& item : game.cookController->recept) item.Count = 4;
    for (CookController::Dish& dish : game.cookController->dishes) {
        dish.Unlocked = true;
        dish.countDishes = {2, 2, 2};
    }
    // A few characters of each group owned: the kitchen's bonus cards.
    for (Collection::Character& group : game.collection->characters) {
        for (std::size_t n = 0; n < group.characters.size() && n < 6; ++n) {
            group.characters[n].PlusAurelites = Collection::kCharacterIncome;
        }
    }
}

class PlayerWalk {
public:
    PlayerWalk(std::uint64_t seed, const TempFolder& folder, WalkStart start = WalkStart::NewPlayer)
        : seed_(seed), rng_(seed), savePath_(folder / "save.db") {
        lastWords_.Set(seed_, 0, 0.0);
        StartGame();
        if (start == WalkStart::Stocked) {
            Stock(Game());
            Restart();
        }
    }
    PlayerWalk(const PlayerWalk&) = delete;
    PlayerWalk& operator=(const PlayerWalk&) = delete;

    // One action of the player, then a wait of some frames. Returns what
    // broke (empty when the books hold).
    std::string Step() {
        ++step_;
        lastWords_.Set(seed_, step_, elapsed_);
        action_ = Act();
        Remember(action_);
        std::vector<std::string> broken = BrokenRules(host_->Scene().GetControllers());
        for (std::string& line : BrokenScreen(host_->Scene().GetEngine().Root())) broken.push_back(std::move(line));
        // The walk plays as the player would, so the game has no reason to
        // log an error.
        std::string errors;
        Log& log = host_->Scene().GetEngine().Logger();
        for (const Log::Line& line : log.Lines()) {
            if (line.level == LogLevel::Error) errors += "\n  logged: " + line.text;
        }
        log.Clear();  // an hour of advert lines would grow without end
        if (broken.empty() && errors.empty()) return "";
        std::string report = Where() + ":";
        for (const std::string& rule : broken) report += "\n  " + rule;
        return report + errors + "\n" + Recent();
    }

    // "seed S, step N at T s" and how to walk it again.
    std::string Where() const {
        std::ostringstream text;
        text << "player walk seed " << seed_ << ", step " << step_ << " at " << elapsed_
             << " virtual s (again: WD_SOAK_SEED=" << seed_ << " WD_SOAK_SECONDS=" << elapsed_ + 1 << ")";
        return text.str();
    }
    std::string Recent() const {
        std::string text = "  last actions:";
        for (const std::string& action : recent_) text += "\n    " + action;
        return text;
    }

    double Elapsed() const { return elapsed_; }
    const std::string& LastAction() const { return action_; }
    const std::vector<std::string>& Trail() const { return trail_; }
    long Steps() const { return step_; }
    int Restarts() const { return restarts_; }
    int Reloads() const { return reloads_ + (host_ ? host_->Reloads() : 0); }
    // The buttons seen in the scene: how many were pressed, and the names
    // of those never pressed, for the summary.
    int Pressed() const {
        int pressed = 0;
        for (const auto& [name, count] : pressCount_) pressed += count > 0 ? 1 : 0;
        return pressed;
    }
    std::string NeverPressed() const {
        std::string names;
        for (const auto& [name, count] : pressCount_) names += count == 0 ? " " + name : "";
        return names;
    }
    Controllers& Game() { return host_->Scene().GetControllers(); }

private:
    std::uint64_t Below(std::uint64_t n) { return n == 0 ? 0 : rng_() % n; }
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }

    void StartGame() {
        store_ = SqliteStore::Open(savePath_);
        SceneOptions options = test_support::GameSceneOptions(store_.get(), seed_);
        host_ = std::make_unique<SceneHost>(options);
        Quiet();
    }

    void Quiet() { host_->Scene().GetEngine().Logger().echoToStderr = false; }

    std::string Act() {
        Engine& engine = host_->Scene().GetEngine();
        auto* house = dynamic_cast<HouseAdverts*>(&engine.Adverts());
        std::string action;
        if (house != nullptr && house->OnScreen()) {
            action = Advert(*house);
        } else if (OneIn(150)) {
            action = Restart();
        } else if (OneIn(25)) {
            // The keys the game answers to, as the window hands them on.
            const char* keys[] = {"Escape", "Space", "Enter"};
            const char* key = keys[Below(3)];
            action = std::string(PressKey(engine.Root(), key) ? "pressed " : "pressed (to no effect) ") + key;
        } else if (OneIn(60)) {
            engine.NotifyPause();
            Wait(5.0 + static_cast<double>(Below(60)));
            // As the window does: only a paused game is resumed (a reload
            // meanwhile starts a scene that was never paused).
            Engine& now = host_->Scene().GetEngine();
            if (now.Paused()) now.NotifyResume();
            action = "minimised the window a while";
        } else {
            action = Press();
        }
        const double waited = Wait(PickWait());
        std::ostringstream text;
        text << "step " << step_ << " at " << elapsed_ - waited << " s: " << action << ", waited " << waited
             << " s";
        return text.str();
    }

    // Mostly short waits between clicks, sometimes long enough for the
    // banner rotation, the buffs and the income to move on.
    double PickWait() {
        const std::uint64_t roll = Below(100);
        if (roll < 75) return static_cast<double>(1 + Below(60)) / 60.0;
        if (roll < 97) return 1.0 + static_cast<double>(Below(240)) / 60.0;
        return 10.0 + static_cast<double>(Below(30));
    }

    double Wait(double seconds) {
        const int before = host_->Reloads();
        host_->Advance(seconds);
        if (host_->Reloads() != before) Quiet();
        pointer_.Cancel();
        elapsed_ += seconds;
        return seconds;
    }

    std::string Advert(HouseAdverts& house) {
        const std::uint64_t roll = Below(10);
        if (roll < 5) return house.Close() ? "closed the advert" : "pressed the advert's close button too early";
        if (roll < 7) {
            house.Click();
            return "clicked the advert";
        }
        return "watched the advert";
    }

    std::string Restart() {
        const Controllers& before = host_->Scene().GetControllers();
        const std::vector<int> kept = Kept(before);
        host_->Scene().GetEngine().NotifyQuit();
        reloads_ += host_->Reloads();
        host_.reset();
        store_.reset();
        StartGame();
        ++restarts_;
        const std::vector<int> now = Kept(host_->Scene().GetControllers());
        if (now != kept) {
            std::string text = "quit and started again; kept amounts changed:";
            for (std::size_t i = 0; i < kept.size(); ++i) {
                text += " " + std::to_string(kept[i]) + "->" + std::to_string(now[i]);
            }
            ADD_FAILURE() << Where() << ": a quit and a new start changed the wallet or the pity counters ("
                          << text << ")\n"
                          << Recent();
            return text;
        }
        return "quit and started the game again";
    }

    // What a quit must keep: the wallet and the pity counters.
    static std::vector<int> Kept(const Controllers& game) {
        return {game.myMoney->Aurelites,       game.myMoney->StandartGacha, game.myMoney->EventGacha,
                game.myMoney->IngridientsMoney, game.wish->LegendaryGarant,  game.wish->LegendaryWeapon,
                game.wish->StandartLegendary,  game.wish->RareGarant};
    }

    static bool OnCanvas(Vec2 point) {
        return point.x >= 0 && point.y >= 0 && point.x < kCanvasWidth && point.y < kCanvasHeight;
    }

    // The press a player could make: an open list takes it first; otherwise
    // a widget whose point is really under the pointer.
    std::string Press() {
        Object& root = host_->Scene().GetEngine().Root();
        if (Object* open = ExpandedDropdown(root)) {
            const Dropdown& list = *open->GetDropdown();
            const int rows = static_cast<int>(list.options.size());
            const int row = static_cast<int>(Below(static_cast<std::uint64_t>(rows) + 1));  // rows: elsewhere
            const Vec2 at = row < rows ? DropdownRowTransform(*open, row).Apply({0, 0}) : Vec2{5, 5};
            pointer_.Press(root, at);
            pointer_.Release(root, at);
            return row < rows ? "picked option " + std::to_string(row) + " of " + open->Path()
                              : "closed the list of " + open->Path();
        }

        std::vector<Object*> reachable;
        root.ForEach([this, &root, &reachable](Object& object) {
            if (object.GetButton() != nullptr) pressCount_.try_emplace(object.Name(), 0);
            if (Reachable(root, object)) reachable.push_back(&object);
        });
        std::set<const Object*> before;
        before.swap(lastReachable_);
        lastReachable_.insert(reachable.begin(), reachable.end());
        if (reachable.empty()) return "found nothing to press";
        // A third of the time anything at all; a third what has just come
        // up (the panel that opened, the button that woke up); a third what
        // the player has pressed least. That takes the walk deep into the
        // panels (a quality choice, the banner switch), not only round the
        // main screen.
        const std::uint64_t mood = Below(3);
        if (mood == 0) return Perform(root, *reachable[Below(reachable.size())]);
        if (mood == 1) {
            std::vector<Object*> fresh;
            for (Object* object : reachable) {
                if (before.count(object) == 0) fresh.push_back(object);
            }
            if (!fresh.empty()) return Perform(root, *fresh[Below(fresh.size())]);
        }
        std::vector<double> weights;
        double total = 0;
        for (const Object* object : reachable) {
            const auto found = pressCount_.find(object->Name());
            const double count = found == pressCount_.end() ? 0.0 : static_cast<double>(found->second);
            weights.push_back(1.0 / ((1.0 + count) * (1.0 + count)));
            total += weights.back();
        }
        double roll = static_cast<double>(rng_() >> 11) / static_cast<double>(1ull << 53) * total;
        for (std::size_t i = 0; i < reachable.size(); ++i) {
            roll -= weights[i];
            if (roll < 0 || i + 1 == reachable.size()) return Perform(root, *reachable[i]);
        }
        return "found nothing to press";
    }

    // Could a player press `object` now: its widget takes presses, and its
    // centre is on the canvas with nothing over it?
    static bool Reachable(Object& root, Object& object) {
        const bool scroll = object.GetScrollView() != nullptr && object.ActiveInHierarchy() && object.Interactable();
        if (!ButtonClickable(object) && !SliderDraggable(object) && !DropdownClickable(object) && !scroll) return false;
        const Vec2 at = object.WorldTransform().Apply({0, 0});
        if (!OnCanvas(at)) return false;
        if (IsScrollOnly(object)) return Under(root, at, object);
        return PressTarget(root, at) == &object;
    }

    static bool IsScrollOnly(const Object& object) {
        return object.GetScrollView() != nullptr && object.GetButton() == nullptr && object.GetSlider() == nullptr &&
               object.GetDropdown() == nullptr;
    }

    // Presses `object`, which a player can reach, as the pointer would.
    std::string Perform(Object& root, Object& object) {
        const Transform2D world = object.WorldTransform();
        if (IsScrollOnly(object)) {
            const float notches = static_cast<float>(Below(7)) - 3.0f;
            Note(object);
            pointer_.Wheel(root, world.Apply({0, 0}), notches);
            return "scrolled " + object.Path() + " by " + std::to_string(static_cast<int>(notches));
        }
        Vec2 at = world.Apply({0, 0});
        if (object.GetSlider() != nullptr) {
            // Anywhere along the track that is not covered.
            const float x = (static_cast<float>(Below(101)) / 100.0f - 0.5f) * object.size.x;
            const Vec2 along = world.Apply({x, 0});
            if (OnCanvas(along) && PressTarget(root, along) == &object) at = along;
        }
        const std::string path = object.Path();
        Note(object);
        pointer_.Press(root, at);
        pointer_.Release(root, at);
        if (const Slider* slider = object.GetSlider()) return "dragged " + path + " to " + std::to_string(slider->Value());
        return "clicked " + path;
    }

    // Is `object` on the way up from the topmost object under `at`?
    static bool Under(Object& root, Vec2 at, const Object& object) {
        for (const Object* o = TopmostUnder(root, at); o != nullptr; o = o->Parent()) {
            if (o == &object) return true;
        }
        return false;
    }

    void Note(const Object& object) { ++pressCount_[object.Name()]; }

    void Remember(const std::string& action) {
        trail_.push_back(action);
        recent_.push_back(action);
        if (recent_.size() > 12) recent_.pop_front();
    }

    const std::uint64_t seed_;
    std::mt19937_64 rng_;
    const std::string savePath_;
    std::unique_ptr<SqliteStore> store_;  // before the host: the scene saves into it
    std::unique_ptr<SceneHost> host_;
    PointerInput pointer_;
    LastWords lastWords_;
    long step_ = 0;
    std::string action_;  // what the last step did
    double elapsed_ = 0.0;
    int restarts_ = 0;
    int reloads_ = 0;
    std::deque<std::string> recent_;
    std::vector<std::string> trail_;  // every action so far
    std::set<const Object*> lastReachable_;  // what the last look found (compared, never used)
    std::map<std::string, int> pressCount_;  // by name: every button seen, every widget used
};

std::uint64_t SeedFromEnvironment() {
    const char* text = std::getenv("WD_SOAK_SEED");
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : 1;
}

double SecondsFromEnvironment(double fallback) {
    const char* text = std::getenv("WD_SOAK_SECONDS");
    return text != nullptr && *text != '\0' ? std::strtod(text, nullptr) : fallback;
}

// Walks until `seconds` of virtual time have passed or a rule breaks.
void Walk(PlayerWalk& walk, double seconds) {
    const char* trace = std::getenv("WD_SOAK_TRACE");
    const bool tracing = trace != nullptr && std::string(trace) == "1";
    while (walk.Elapsed() < seconds && !::testing::Test::HasFailure()) {
        const std::string broken = walk.Step();
        if (tracing) std::printf("%s\n", walk.LastAction().c_str());
        if (!broken.empty()) {
            ADD_FAILURE() << broken;
            return;
        }
    }
}

class PlayerWalkSoakTest : public ::testing::TestWithParam<WalkStart> {};

TEST_P(PlayerWalkSoakTest, RandomClicksKeepTheBooks) {
    const std::uint64_t seed = SeedFromEnvironment();
    const double seconds = SecondsFromEnvironment(600.0);
    TempFolder folder;
    PlayerWalk walk(seed, folder, GetParam());
    std::printf("player walk: seed %llu, %.0f virtual s\n", static_cast<unsigned long long>(seed), seconds);
    std::fflush(stdout);
    Walk(walk, seconds);
    std::printf("player walk: %ld steps, %d different buttons pressed, %d restarts, %d reloads\n", walk.Steps(),
                walk.Pressed(), walk.Restarts(), walk.Reloads());
    std::printf("player walk: never pressed:%s\n", walk.NeverPressed().c_str());
}

// The walk is only as good as its checks: each kind of broken book is seen,
// and a new game breaks none.
TEST(PlayerWalkTest, TheChecksSeeEachBrokenBook) {
    struct Case {
        const char* broken;
        std::function<void(Controllers&)> breakIt;
    };
    const std::vector<Case> cases = {
        {"MyMoney.Aurelites is -1",
         [](Controllers& game) {
             game.myMoney->Aurelites = -1;
             game.myMoney->UpdateInfo();
         }},
        {"MyMoney.IngridientsMoney is -3",
         [](Controllers& game) {
             game.myMoney->IngridientsMoney = -3;
             game.myMoney->UpdateInfo();
         }},
        {"the kitchen's ingredient points shows \"0\" for 5",
         [](Controllers& game) { game.myMoney->IngridientsMoney = 5; }},
        {"Wish.LegendaryGarant is 90", [](Controllers& game) { game.wish->LegendaryGarant = 90; }},
        {"Wish.StandartLegendary is 71", [](Controllers& game) { game.wish->StandartLegendary = 71; }},
        {"Banners.BannerNumber is", [](Controllers& game) {
             game.banners->BannerNumber = static_cast<int>(game.banners->currentBanners.size());
         }},
        {"the Good count of dish", [](Controllers& game) { game.cookController->dishes[0].countDishes.GoodDish = -1; }},
        {"Wish.BonusLegendary is 30 with no buff running", [](Controllers& game) { game.wish->BonusLegendary = 30; }},
        {"Collection.Bonus is 1.1", [](Controllers& game) { game.collection->Bonus = 1.1f; }},
    };
    for (const Case& c : cases) {
        test_support::GameFixture fixture;
        ASSERT_TRUE(BrokenRules(fixture.game()).empty()) << "a new game";
        c.breakIt(fixture.game());
        const std::vector<std::string> broken = BrokenRules(fixture.game());
        ASSERT_EQ(broken.size(), 1u) << c.broken;
        EXPECT_NE(broken[0].find(c.broken), std::string::npos) << broken[0];
    }
}

TEST(PlayerWalkTest, TheChecksSeeEachBrokenScreen) {
    struct Case {
        const char* broken;
        std::function<void(Object&)> breakIt;
    };
    const std::vector<Case> cases = {
        {"Probe has a place or size that is not a number", [](Object& probe) { probe.position.x = std::nanf(""); }},
        {"Probe is filled to 1.5",
         [](Object& probe) {
             Image& image = probe.AddImage();
             image.fillMethod = FillMethod::Horizontal;
             image.fillAmount = 1.5f;
         }},
        {"Probe shows \"C{0}\"", [](Object& probe) { probe.AddText().text = "C{0}"; }},
    };
    for (const Case& c : cases) {
        test_support::GameFixture fixture;
        Object& probe = *fixture.engine().Root().CreateChild("Probe");
        ASSERT_TRUE(BrokenScreen(fixture.engine().Root()).empty()) << "a new game";
        c.breakIt(probe);
        const std::vector<std::string> broken = BrokenScreen(fixture.engine().Root());
        ASSERT_EQ(broken.size(), 1u) << c.broken;
        EXPECT_NE(broken[0].find(c.broken), std::string::npos) << broken[0];
        probe.SetActive(false);
        EXPECT_TRUE(BrokenScreen(fixture.engine().Root()).empty()) << "a hidden object shows nothing";
    }
}

// A failure is only worth its seed when the seed walks the same way again:
// nothing in the game may draw from outside the seed (the time of day,
// entropy, the order of addresses).
TEST(PlayerWalkTest, TheSeedAloneDecidesTheWalk) {
    constexpr double kSeconds = 240.0;
    const auto walk = [](std::uint64_t seed, WalkStart start) {
        TempFolder folder;
        PlayerWalk player(seed, folder, start);
        Walk(player, kSeconds);
        std::vector<std::string> trail = player.Trail();
        const Controllers& game = player.Game();
        std::ostringstream books;
        books << "wallet " << game.myMoney->Aurelites << " " << game.myMoney->StandartGacha << " "
              << game.myMoney->EventGacha << " " << game.myMoney->IngridientsMoney << ", counters "
              << game.wish->LegendaryGarant << " " << game.wish->LegendaryWeapon << " " << game.wish->StandartLegendary
              << " " << game.wish->RareGarant << ", set " << game.banners->BannerNumber << ", history "
              << game.history->droppedCharacters.size() << " " << game.history->droppedStandart.size();
        trail.push_back(books.str());
        return trail;
    };
    for (const WalkStart start : {WalkStart::NewPlayer, WalkStart::Stocked}) {
        SCOPED_TRACE(start == WalkStart::NewPlayer ? "a new player" : "a stocked player");
        const std::vector<std::string> first = walk(5, start);
        const std::vector<std::string> again = walk(5, start);
        ASSERT_GT(first.size(), 50u);
        const std::size_t common = std::min(first.size(), again.size());
        for (std::size_t i = 0; i < common; ++i) ASSERT_EQ(first[i], again[i]) << "the walks part at step " << i + 1;
        EXPECT_EQ(first.size(), again.size());
        EXPECT_NE(walk(6, start), first) << "another seed walks the same way";
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, PlayerWalkSoakTest, ::testing::Values(WalkStart::NewPlayer, WalkStart::Stocked),
                         [](const ::testing::TestParamInfo<WalkStart>& param) {
                             return param.param == WalkStart::NewPlayer ? "NewPlayer" : "Stocked";
                         });

}  // namespace
}  // namespace wd
