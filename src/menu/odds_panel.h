// Pity and odds at a glance: a small counter beside the wish buttons and a
// details panel for the selected banner. Every figure is read from the roll
// and the banner selection each time it is drawn, so what the player reads is
// what the next wish will be rolled with; nothing here is kept apart or
// saved.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/object.h"
#include "platform/tasks.h"
#include "platform/widgets.h"

namespace wd {

class Automation;
class Banners;
class ButtonController;
class CharactersSplash;
class Engine;
class LanguagesManager1;
class Wish;

// The next wish on one banner kind, as the roll stands now. Chances are in
// the roll's draws of 1001 (each shown as 0.1 %).
struct NextWishOdds {
    int kind = 0;
    int threshold = 0;   // the 5-star threshold the roll will use, buffs included
    int bonus = 0;       // the buffs' part of it
    int fiveStar = 0;    // draws that give a 5-star
    int fourStar = 0;    // draws that give a 4-star
    int threeStar = 0;   // the rest
    bool fiveCertain = false;
    bool fourCertain = false;  // a wish that is no 5-star is a 4-star
    int sinceFive = 0;   // the kind's 5-star counter
    int sinceFour = 0;   // wishes since the last 4-star
    int fiveWithin = 0;  // wishes up to and including the one whose 5-star is certain
    int fourWithin = 0;  // the same for a 4-star or better
    bool hasFeatured = false;   // the kind has featured items
    bool featuredNext = false;  // its next 5-star is the featured one
};

// Reads the odds of the next wish on `kind` from `wish`; changes nothing.
NextWishOdds ReadOdds(const Wish& wish, int kind);

// Draws of 1001 as the game shows them: tenths of a per cent with the given
// decimal separator, "0.6", "24.5", "100" for a certain draw.
std::string Tenths(int draws, const std::string& separator);

class OddsPanel {
public:
    explicit OddsPanel(Engine& engine);

    // The details panel (shown while open) and its texts.
    Object* Panel = nullptr;
    Text* Kind = nullptr;          // which banner kind
    Text* FiveChance = nullptr;    // next wish: 5-star
    Text* FourChance = nullptr;    // 4-star
    Text* ThreeChance = nullptr;   // 3-star
    Text* BuffNote = nullptr;      // the dishes' part of the 5-star chance
    Text* SinceFive = nullptr;
    Text* SinceFour = nullptr;
    Text* FiveWithin = nullptr;
    Text* FourWithin = nullptr;
    Text* SharedNote = nullptr;    // the character banners share their counter
    Text* Featured = nullptr;      // whether the next 5-star is the featured one
    Text* FeaturedFive = nullptr;  // the featured 5-star items
    Text* FeaturedFour = nullptr;  // the featured 4-star items
    Text* Rates = nullptr;         // the banner's published rates
    // The counter beside the wish buttons.
    Text* CounterFive = nullptr;
    Text* CounterFour = nullptr;
    // Fixed labels and their language keys.
    std::vector<std::pair<Text*, std::string>> Labels;

    // Linked by the scene (scene/links.cpp).
    Wish* wish = nullptr;                          // the counters, the threshold, the featured lists
    Banners* banners = nullptr;                    // the selected kind and set
    CharactersSplash* charactersSplash = nullptr;  // names of the featured items
    LanguagesManager1* languagesManager = nullptr; // the words
    ButtonController* buttonController = nullptr; // its sound source and clicks

    // Scene start: the figures follow the game from the first frame on.
    void Start();
    void Open();
    void Close();
    // Writes every figure from the controllers as they are now.
    void Refresh();
    bool IsOpen() const;

    // Operations Open, Close, Refresh; read-only fields with the shown
    // figures (Odds: the numbers as read; the texts by widget name).
    void Register(Automation& console);

private:
    Task Follow();
    void LoadWords();
    std::string Word(const std::string& key) const;
    std::string Percent(int draws) const;
    std::string FeaturedNames(int kind, bool fiveStars) const;
    std::string PublishedRates(int kind) const;

    Engine& engine_;
    std::map<std::string, std::string> words_;
    int wordsLoad_ = -1;  // the language load the words come from
};

}  // namespace wd
