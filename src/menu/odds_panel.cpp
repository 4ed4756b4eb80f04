/*
 * Turns the state of the wish roll into the numbers and texts of the pity display. ReadOdds splits
 * the 1001 draws into 5-star, 4-star and 3-star shares, and the panel words them with patterns
 * from the language table. A task begun by Start calls Refresh every frame, which reloads the
 * words after another language load, writes the two counters, and goes on to the details texts
 * while the panel is shown. The linked controllers and text widgets are used without null checks,
 * so they must be set before the task or Open runs.
 */
#include "menu/odds_panel.h"

#include <algorithm>
#include <functional>

#include "localisation/languages_manager.h"
#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "reveal/characters_splash.h"
#include "shop/banners.h"
#include "wish/banner_kind.h"
#include "wish/wish.h"

namespace wd {

namespace {

// A wish draws r from 0 to 1000.
constexpr int kDraws = 1001;

// "{0}", "{1}", ... of `pattern` replaced by the arguments.
std::string Format(std::string pattern, const std::vector<std::string>& args) {
    // The search resumes behind the inserted text, so an argument that contains its own mark
    // cannot make the loop endless. "{0} / {1}" with 12 and 90 gives "12 / 90"; a mark without an
    // argument stays as it is.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (std::size_t at = pattern.find(mark); at != std::string::npos;
             at = pattern.find(mark, at + args[i].size())) {
            pattern.replace(at, mark.size(), args[i]);
        }
    }
    return pattern;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out += " \u00B7 ";
        out += name;
    }
    return out;
}

}  // namespace

NextWishOdds ReadOdds(const Wish& wish, int kind) {
    NextWishOdds odds;
    odds.kind = kind;
    odds.bonus = wish.BonusLegendary;
    odds.threshold = Wish::Threshold(wish.LegendaryGarant, wish.BonusLegendary);
    odds.sinceFive = wish.PityCounter(kind);
    odds.sinceFour = wish.RareGarant;
    const int pity = Wish::HardPity(kind);
    const int rarePity = Wish::RarePity();

    // The same order of rules as the roll: the threshold or the hard pity
    // make a 5-star, then the 4-star threshold on the same draw or its pity.
    odds.fiveCertain = odds.sinceFive >= pity || odds.threshold >= kDraws;
    // The clamp keeps the share within 0 to 1001 even if a negative bonus pulls the threshold
    // below zero.
    odds.fiveStar = odds.fiveCertain ? kDraws : std::clamp(odds.threshold, 0, kDraws);
    odds.fourCertain = !odds.fiveCertain && odds.sinceFour >= rarePity;
    if (odds.fiveCertain) {
        odds.fourStar = 0;
    } else if (odds.fourCertain) {
        // At the 4-star pity every draw that misses the 5-star gives a 4-star, which leaves
        // nothing for the 3-star share.
        odds.fourStar = kDraws - odds.fiveStar;
    } else {
        // Rare is compared with the same draw as the 5-star threshold, so the draws already taken
        // by the 5-star come off it. With a threshold of 6 and Rare at 57 the shares are 6, 51 and
        // 944.
        odds.fourStar = std::max(0, std::clamp(wish.Rare, 0, kDraws) - odds.fiveStar);
    }
    odds.threeStar = kDraws - odds.fiveStar - odds.fourStar;

    // The counters hold wishes already made, and the wish made with the counter at the pity is the
    // certain one, hence the 1. A pity of 89 with the counter at 80 gives 10; at 89 or beyond it
    // gives 1, the very next wish.
    odds.fiveWithin = std::max(0, pity - odds.sinceFive) + 1;
    odds.fourWithin = std::max(0, rarePity - odds.sinceFour) + 1;
    odds.hasFeatured = IsBannerKind(kind) && kind != kStandardBanner;
    odds.featuredNext = wish.NextFiveStarFeatured(kind);
    return odds;
}

std::string Tenths(int draws, const std::string& separator) {
    // One draw counts as a tenth of a per cent although there are 1001 of them, so the full set
    // needs its own case: 1001 would otherwise read "100.1". 245 gives "24.5", and a negative
    // count reads as zero.
    if (draws >= kDraws) return "100";
    draws = std::max(0, draws);
    return std::to_string(draws / 10) + separator + std::to_string(draws % 10);
}

OddsPanel::OddsPanel(Engine& engine) : engine_(engine) {}

void OddsPanel::Start() { engine_.Tasks().Start(this, &OddsPanel::Follow); }

Task OddsPanel::Follow() {
    // Every frame: a wish, a buff, a new banner set or another language
    // shows at once, from the one place that decides it.
    for (;;) {
        Refresh();
        // Hands control back to the scheduler; without it this endless loop would never let the
        // frame go on.
        co_await Wait(0);
    }
}

bool OddsPanel::IsOpen() const { return Panel->ActiveSelf(); }

void OddsPanel::Open() {
    // The panel must be active before Refresh, which leaves the details texts alone while IsOpen
    // is false; the other way round, old figures would stay up until the next refresh.
    Panel->SetActive(true);
    Refresh();
    buttonController->Sound->PlayOneShot(buttonController->Click[menu::kPanelOpenedSound]);
}

void OddsPanel::Close() {
    // Closing a closed panel must not play the closing sound.
    if (!IsOpen()) return;
    Panel->SetActive(false);
    buttonController->Sound->PlayOneShot(buttonController->Close[menu::kPanelClosedSound]);
}

void OddsPanel::LoadWords() {
    // Refresh comes here every frame, so the table is rebuilt only when the manager's load count
    // differs from the one remembered.
    if (wordsLoad_ == languagesManager->Loads()) return;
    wordsLoad_ = languagesManager->Loads();
    words_.clear();
    // Word finds nothing outside this list, so a key newly used in Refresh or PublishedRates must
    // be added here too. The ODDSKIND keys are put together from the kind's number in Refresh.
    static const char* const kKeys[] = {
        "ODDSPERCENT",      "ODDSDECIMAL",       "ODDSCOUNTERFIVE",   "ODDSCOUNTERFOUR",
        "ODDSKIND0",        "ODDSKIND1",         "ODDSKIND2",         "ODDSKIND3",
        "ODDSFIVE",         "ODDSFOUR",          "ODDSTHREE",         "ODDSCERTAIN",
        "ODDSBUFF",         "ODDSSINCEFIVE",     "ODDSSINCEFOUR",     "ODDSWITHINFIVE",
        "ODDSWITHINFOUR",   "ODDSSHARED",        "ODDSFEATUREDNEXT",  "ODDSFEATUREDFIFTY",
        "ODDSFEATUREDNONE", "ODDSFEATUREDFIVE",  "ODDSFEATUREDFOUR",  "ODDSRATESBASE",
        "ODDSRATESPITY",    "ODDSRATESSOFT",     "ODDSRATESSOFTALL",  "ODDSRATESFEATURED",
        "ODDSRATESWEAPON",  "ODDSRATESSTANDARD",
    };
    for (const char* key : kKeys) {
        words_[key] = languagesManager->GetTraduction(key).value_or("");
    }
    // The fixed labels depend on the language alone, so they are written here and not with the
    // figures. A key without a translation leaves its label empty.
    for (auto& [text, key] : Labels) text->text = languagesManager->GetTraduction(key).value_or("");
}

std::string OddsPanel::Word(const std::string& key) const {
    const auto found = words_.find(key);
    return found != words_.end() ? found->second : std::string();
}

std::string OddsPanel::Percent(int draws) const {
    // Both the pattern around the number and its decimal separator come from the current language.
    return Format(Word("ODDSPERCENT"), {Tenths(draws, Word("ODDSDECIMAL"))});
}

std::string OddsPanel::FeaturedNames(int kind, bool fiveStars) const {
    const int set = banners->BannerNumber;
    const std::vector<std::string>* list = nullptr;
    const std::size_t index = static_cast<std::size_t>(set);
    // The sign is tested before the index is used, because a negative set number turns into a huge
    // unsigned index. A set out of range, or a kind without featured items, leaves the list null
    // and the result empty.
    if (kind == kFirstCharacterBanner && set >= 0 && index < wish->banner1.size()) {
        list = &wish->banner1[index].UpperChanceCharacter;
    } else if (kind == kSecondCharacterBanner && set >= 0 && index < wish->banner2.size()) {
        list = &wish->banner2[index].UpperChanceCharacter;
    } else if (kind == kWeaponBanner && set >= 0 && index < wish->weaponBanner.size()) {
        list = &wish->weaponBanner[index].UpperChanceWeapon;
    }
    if (list == nullptr) return {};

    // Entry 0 is the featured 5-star character, entries 0 and 1 the two
    // featured 5-star weapons; the rest are the featured 4-stars.
    const std::size_t fiveStarEntries = kind == kWeaponBanner ? 2 : 1;
    const CharactersSplash& catalogue = *charactersSplash;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Keeps the entries on the wanted side of the split. Of five weapon entries, 0 and 1 pass
        // when 5-stars are asked for, and 2 to 4 when 4-stars are.
        if ((i < fiveStarEntries) != fiveStars) continue;
        const std::string& id = (*list)[i];
        // The identifier stands in as the name when the catalogue has no entry for it.
        std::string name = id;
        if (kind == kWeaponBanner) {
            const auto& weapons = fiveStars ? catalogue.fiveStarWeapons : catalogue.fourStarWeapons;
            for (const auto& weapon : weapons) {
                if (weapon.WeaponIdentificator == id) name = weapon.WeaponName;
            }
        } else if (fiveStars) {
            for (const auto& character : catalogue.fiveStarCharacters) {
                if (character.CharacterIdentificator == id) name = character.CharacterName;
            }
        } else {
            for (const auto& character : catalogue.fourStarCharacters) {
                if (character.CharacterIdentificator == id) name = character.CharacterName;
            }
        }
        names.push_back(name);
    }
    return Joined(names);
}

std::string OddsPanel::PublishedRates(int kind) const {
    // The base, the pity and the climb as the roll's own rules give them,
    // with no counter and no buff.
    const int base = std::clamp(Wish::Threshold(0, 0), 0, kDraws);
    const int baseFour = std::max(0, std::clamp(wish->Rare, 0, kDraws) - base);
    std::vector<std::string> lines;
    lines.push_back(Format(Word("ODDSRATESBASE"), {Percent(base), Percent(baseFour)}));
    // A pity is the counter before the certain wish, so the wish itself is one further on: a
    // counter of 89 is published as 90.
    lines.push_back(Format(Word("ODDSRATESPITY"), {std::to_string(Wish::HardPity(kind) + 1),
                                                   std::to_string(Wish::RarePity() + 1)}));
    // The character counter at which the threshold first leaves its base;
    // the texts say the count it passes.
    int climb = -1;
    for (int g = 0; g < Wish::HardPity(kFirstCharacterBanner); ++g) {
        if (Wish::Threshold(g, 0) != Wish::Threshold(0, 0)) {
            climb = g;
            break;
        }
    }
    // If thresholds were 6, 6, 66 and 126 at counters 72 to 75, climb would be 74 and the text
    // would get 73, 6.6 and 6.0 per cent. When the threshold never leaves its base, the line is
    // left out.
    if (climb >= 0) {
        const int first = Wish::Threshold(climb, 0);
        const int step = Wish::Threshold(climb + 1, 0) - first;
        lines.push_back(Format(Word(IsCharacterBanner(kind) ? "ODDSRATESSOFT" : "ODDSRATESSOFTALL"),
                               {std::to_string(climb - 1), Percent(first), Percent(step)}));
    }
    if (IsCharacterBanner(kind)) {
        lines.push_back(Word("ODDSRATESFEATURED"));
    } else if (kind == kWeaponBanner) {
        lines.push_back(Word("ODDSRATESWEAPON"));
    } else {
        lines.push_back(Word("ODDSRATESSTANDARD"));
    }
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}

void OddsPanel::Refresh() {
    LoadWords();
    const int kind = banners->ButtonNumber;
    const NextWishOdds odds = ReadOdds(*wish, kind);

    // Written before the check for an open panel, since this pair stands beside the wish buttons
    // and has to follow the game while the details are closed.
    CounterFive->text = Format(Word("ODDSCOUNTERFIVE"), {std::to_string(odds.sinceFive),
                                                        std::to_string(Wish::HardPity(kind) + 1)});
    CounterFour->text = Format(Word("ODDSCOUNTERFOUR"), {std::to_string(odds.sinceFour),
                                                        std::to_string(Wish::RarePity() + 1)});
    // The panel's texts are only worth writing while it is seen.
    if (!IsOpen()) return;

    Kind->text = IsBannerKind(kind) ? Word("ODDSKIND" + std::to_string(kind)) : std::string();
    const std::string certain = " " + Word("ODDSCERTAIN");
    FiveChance->text = Word("ODDSFIVE") + "  " + Percent(odds.fiveStar) + (odds.fiveCertain ? certain : "");
    FourChance->text = Word("ODDSFOUR") + "  " + Percent(odds.fourStar) + (odds.fourCertain ? certain : "");
    ThreeChance->text = Word("ODDSTHREE") + "  " + Percent(odds.threeStar);
    // The sign is put in front by hand because Tenths turns negative counts into zero: a bonus of
    // -15 becomes "-" and 1.5 per cent. The note is empty when there is no bonus or when the
    // 5-star is certain anyway.
    BuffNote->text = odds.bonus != 0 && !odds.fiveCertain
                         ? Format(Word("ODDSBUFF"), {(odds.bonus > 0 ? "+" : "-") +
                                                     Percent(odds.bonus < 0 ? -odds.bonus : odds.bonus)})
                         : std::string();
    SinceFive->text = Format(Word("ODDSSINCEFIVE"), {std::to_string(odds.sinceFive)});
    SinceFour->text = Format(Word("ODDSSINCEFOUR"), {std::to_string(odds.sinceFour)});
    FiveWithin->text = Format(Word("ODDSWITHINFIVE"), {std::to_string(odds.fiveWithin)});
    FourWithin->text = Format(Word("ODDSWITHINFOUR"), {std::to_string(odds.fourWithin)});
    SharedNote->text = IsCharacterBanner(kind) ? Word("ODDSSHARED") : std::string();
    if (!odds.hasFeatured) {
        Featured->text = Word("ODDSFEATUREDNONE");
        // Emptied so that the names of a banner selected earlier do not stay on the panel.
        FeaturedFive->text.clear();
        FeaturedFour->text.clear();
    } else {
        Featured->text = Word(odds.featuredNext ? "ODDSFEATUREDNEXT" : "ODDSFEATUREDFIFTY");
        FeaturedFive->text = Format(Word("ODDSFEATUREDFIVE"), {FeaturedNames(kind, true)});
        FeaturedFour->text = Format(Word("ODDSFEATUREDFOUR"), {FeaturedNames(kind, false)});
    }
    Rates->text = PublishedRates(kind);
}

void OddsPanel::Register(Automation& console) {
    const std::string name = "OddsPanel";
    console.Reference(name, "wish", wish, "Wish");
    console.Reference(name, "banners", banners, "Banners");
    console.Reference(name, "charactersSplash", charactersSplash, "CharactersSplash");
    console.Reference(name, "languagesManager", languagesManager, "LanguagesManager1");
    console.Reference(name, "buttonController", buttonController, "ButtonController");
    // Computed afresh at each request and not taken from the widgets, so the numbers are current
    // even while the panel is closed.
    console.Field(name, "Odds", [this] {
        const NextWishOdds odds = ReadOdds(*wish, banners->ButtonNumber);
        return Json{{"kind", odds.kind},
                    {"threshold", odds.threshold},
                    {"bonus", odds.bonus},
                    {"fiveStar", odds.fiveStar},
                    {"fourStar", odds.fourStar},
                    {"threeStar", odds.threeStar},
                    {"fiveCertain", odds.fiveCertain},
                    {"fourCertain", odds.fourCertain},
                    {"sinceFive", odds.sinceFive},
                    {"sinceFour", odds.sinceFour},
                    {"fiveWithin", odds.fiveWithin},
                    {"fourWithin", odds.fourWithin},
                    {"hasFeatured", odds.hasFeatured},
                    {"featuredNext", odds.featuredNext}};
    });
    console.Field(name, "IsOpen", [this] { return Json(IsOpen()); });
    // The inner function owns `run` by move, as it has to outlive this call; `console` and `name`
    // are captured by reference and used only while Register runs. Arguments given to these
    // operations are ignored.
    const auto op = [&console, &name](const char* operation, std::function<void()> run) {
        console.Op(name, operation, [run = std::move(run)](const std::vector<std::string>&) { run(); });
    };
    op("Open", [this] { Open(); });
    op("Close", [this] { Close(); });
    op("Refresh", [this] { Refresh(); });
}

}  // namespace wd
