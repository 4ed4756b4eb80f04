// The wish history: recording the results of a request into the list of the
// selected banner, the 90-entry cap, and the paged panel with its rarity
// colours, on the game's own scene, catalogue and English words.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/engine.h"
#include "records/history.h"
#include "reveal/characters_splash.h"
#include "scene/links.h"
#include "shop/banners.h"
#include "test_support.h"
#include "wish/wish.h"

namespace wd {
namespace {

// The name colours, as the panel's legend carries them.
constexpr const char* kGold = "#F2C05C";
constexpr const char* kViolet = "#C39BFF";
constexpr const char* kBlue = "#9FC4EE";

class HistoryTest : public ::testing::Test {
protected:
    // Records one request with the given results on banner kind `kind`, as
    // the wish does after a roll.
    void Record(int kind, const std::vector<std::string>& tags, const std::vector<int>& dropped) {
        banners.ButtonNumber = kind;
        wish.TypeNumber.clear();
        for (const std::string& tag : tags) wish.TypeNumber.push_back(DropTypeOfTag(tag).value());
        wish.Dropped = dropped;
        wish.HistoryRecord();
    }

    // `count` 3-star records named "w0", "w1", ... straight into a list.
    void Fill(int kind, int count) {
        banners.ButtonNumber = kind;
        for (int i = 0; i < count; ++i) {
            history.Name = "w" + std::to_string(i);
            history.TypeWeapon = "Weapon";
            history.starCount = 3;
            history.UpdateHistory();
        }
    }

    void Open() {
        history.Page = 0;
        history.PageNumber = 1;
        history.OpenHistory();
    }

    int ShownRows() const {
        int shown = 0;
        for (const History::WishInfo& row : history.wishInfo) shown += row.WishStroka->ActiveSelf() ? 1 : 0;
        return shown;
    }

    const std::vector<History::DroppedEventCharacterBanner>& characters() const {
        return history.droppedCharacters;
    }

    test_support::GameFixture fixture;
    Banners& banners = *fixture.game().banners;
    Wish& wish = *fixture.game().wish;
    History& history = *fixture.game().history;
};

int Stars(const History::Record& record) {
    return (record.ThreeStar ? 3 : 0) + (record.FourStar ? 4 : 0) + (record.FiveStar ? 5 : 0);
}

TEST_F(HistoryTest, EachTagRecordsItsNameTypeWordAndStars) {
    struct Case {
        std::string tag;
        int dropped;
        std::string name;
        std::string type;
        int stars;
    };
    const std::vector<Case> cases = {
        {"Three", 1, "Ash Shortbow", "Weapon", 3},
        {"FourWeapon", 1, "Windsong Bow", "Weapon", 4},
        {"FourCharacter", 0, "Tibbet", "Character", 4},
        {"FiveWeapon", 1, "Moonthread Longbow", "Weapon", 5},
        {"FiveCharacter", 1, "Corvane", "Character", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Record(3, {c.tag}, {c.dropped});
        const History::Record& top = history.droppedStandart.front();
        EXPECT_EQ(top.name, c.name);
        EXPECT_EQ(top.TypeWeapon, c.type);
        EXPECT_EQ(top.WishType, "Standard Wish");
        EXPECT_EQ(Stars(top), c.stars) << "exactly one flag, the right one";
    }
}

TEST_F(HistoryTest, EachBannerKindWritesItsOwnListAndWishName) {
    struct Case {
        int kind;
        std::size_t characters, weapons, standard;
        std::string wishType;
    };
    // Cumulative: the two character banners share one list; a kind outside
    // the table counts as the standard banner.
    const std::vector<Case> cases = {
        {0, 1, 0, 0, "Character Event Wish"}, {1, 2, 0, 0, "Character Event Wish"},
        {2, 2, 1, 0, "Weapon Event Wish"},    {3, 2, 1, 1, "Standard Wish"},
        {7, 2, 1, 2, "Standard Wish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        Record(c.kind, {"FiveCharacter"}, {0});
        EXPECT_EQ(history.droppedCharacters.size(), c.characters);
        EXPECT_EQ(history.droppedEventsWeapon.size(), c.weapons);
        EXPECT_EQ(history.droppedStandart.size(), c.standard);
        const History::Record* top = nullptr;
        if (c.kind < 2) {
            top = &characters().front();
        } else if (c.kind == 2) {
            top = &history.droppedEventsWeapon.front();
        } else {
            top = &history.droppedStandart.front();
        }
        EXPECT_EQ(top->WishType, c.wishType);
    }
}

TEST_F(HistoryTest, ATenWishPutsTheLastResultOnTop) {
    std::vector<std::string> tags(9, "Three");
    tags.push_back("FiveCharacter");
    std::vector<int> dropped = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    tags[0] = "FourCharacter";  // the first roll: Tibbet
    Record(0, tags, dropped);
    ASSERT_EQ(characters().size(), 10u);
    EXPECT_EQ(characters()[0].name, "Corvane");    // rolled last
    EXPECT_EQ(characters()[1].name, "Tin Sabre");  // result 8
    EXPECT_EQ(characters()[9].name, "Tibbet");     // rolled first

    // A wish on the other character banner lands on the same list, on top.
    Record(1, {"FourWeapon"}, {0});
    ASSERT_EQ(characters().size(), 11u);
    EXPECT_EQ(characters()[0].name, "Silver Oath");
    EXPECT_EQ(characters()[10].name, "Tibbet");
}

TEST_F(HistoryTest, AListKeepsTheNewestNinety) {
    Fill(2, 95);
    ASSERT_EQ(history.droppedEventsWeapon.size(), 90u);
    EXPECT_EQ(history.droppedEventsWeapon.front().name, "w94");
    EXPECT_EQ(history.droppedEventsWeapon.back().name, "w5");  // w0..w4 pushed out, oldest first
    EXPECT_TRUE(history.droppedCharacters.empty());
    EXPECT_TRUE(history.droppedStandart.empty());

    // The cap holds through a ten-wish that crosses it.
    Record(2, std::vector<std::string>(10, "FourWeapon"), std::vector<int>(10, 1));
    ASSERT_EQ(history.droppedEventsWeapon.size(), 90u);
    EXPECT_EQ(history.droppedEventsWeapon.front().name, "Windsong Bow");
    EXPECT_EQ(history.droppedEventsWeapon.back().name, "w15");
}

TEST_F(HistoryTest, PageArrowsStayWithinTheList) {
    struct Case {
        int records;
        std::vector<std::string> presses;
        int page, pageNumber, shownRows;
        std::string firstRow;  // name shown in row 0
    };
    // Names count up in recording order, so the newest of 12 is "w11".
    const std::vector<Case> cases = {
        {12, {"Right"}, 6, 2, 6, "w5"},
        {12, {"Right", "Right"}, 6, 2, 6, "w5"},  // the last page holds
        {12, {"Left"}, 0, 1, 6, "w11"},           // the first page holds
        {12, {"Right", "Left"}, 0, 1, 6, "w11"},
        {13, {"Right", "Right"}, 12, 3, 1, "w0"},
        {7, {"Right"}, 6, 2, 1, "w0"},  // one row on page 2, five hidden
        {6, {"Right"}, 0, 1, 6, "w5"},  // exactly one page
        {3, {}, 0, 1, 3, "w2"},
        {0, {"Right"}, 0, 1, 0, ""},  // an empty list shows no row
        {90, {"Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right",
              "Right", "Right", "Right", "Right", "Right"},
         84, 15, 6, "w5"},
    };
    ASSERT_EQ(history.wishInfo.size(), 6u) << "the panel shows six rows a page";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records, " + std::to_string(c.presses.size()) +
                     " presses");
        history.droppedStandart.clear();
        for (History::WishInfo& row : history.wishInfo) row.Name->text.clear();
        Fill(3, c.records);
        Open();
        for (const std::string& press : c.presses) history.Button(press);
        EXPECT_EQ(history.Page, c.page);
        EXPECT_EQ(history.PageNumber, c.pageNumber);
        EXPECT_EQ(history.NumberPage->text, std::to_string(c.pageNumber));
        EXPECT_EQ(ShownRows(), c.shownRows);
        if (c.shownRows > 0) {
            EXPECT_EQ(history.wishInfo[0].Name->text, c.firstRow);
        }
        // Shown rows come first, hidden ones after them.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(history.wishInfo[static_cast<std::size_t>(i)].WishStroka->ActiveSelf(), i < c.shownRows)
                << "row " << i;
        }
    }
}

TEST_F(HistoryTest, RightFromAPageBeforeTheListStepsIntoIt) {
    // The page position is a plain field (the console can set it): "Right"
    // compares Page + 6 with the length as signed numbers.
    Fill(3, 8);
    Open();
    history.Page = -6;
    history.PageNumber = 0;
    history.Button("Right");
    EXPECT_EQ(history.Page, 0);
    EXPECT_EQ(history.PageNumber, 1);
    EXPECT_EQ(ShownRows(), 6);
    EXPECT_EQ(history.wishInfo[0].Name->text, "w7");
}

TEST_F(HistoryTest, ArrowsFollowTheBannerSelectedNow) {
    Fill(0, 20);  // characters: pages 1 to 4
    Fill(2, 3);   // weapons: one page
    banners.ButtonNumber = 2;
    Open();
    history.Button("Right");
    EXPECT_EQ(history.PageNumber, 1) << "the weapon list has a single page";
    banners.ButtonNumber = 1;
    history.Button("Right");
    history.Button("Right");
    EXPECT_EQ(history.PageNumber, 3);
    EXPECT_EQ(history.TypeWish->text, "Character Event Wish");
    EXPECT_EQ(history.wishInfo[0].Name->text, "w7");
}

TEST_F(HistoryTest, NamesTakeTheColourOfTheirRarityOnEveryList) {
    for (const int kind : {0, 2, 3}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        // Newest first: 3-star, 4-star, 5-star, then 4-star and 5-star characters.
        Record(kind, {"FiveCharacter", "FourCharacter", "FiveWeapon", "FourWeapon", "Three"},
               {0, 1, 0, 0, 0});
        Open();
        const std::vector<std::string> expected = {kBlue, kViolet, kGold, kViolet, kGold};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(history.wishInfo[i].Name->color.ToHex(), expected[i]) << "row " << i;
        }
        // A row that showed a 5-star takes the colour of what it shows next.
        Record(kind, {"FiveWeapon", "Three", "Three"}, {1, 0, 0});
        Open();
        EXPECT_EQ(history.wishInfo[2].Name->text, "Moonthread Longbow");
        EXPECT_EQ(history.wishInfo[2].Name->color.ToHex(), kGold);
        EXPECT_EQ(history.wishInfo[3].Name->color.ToHex(), kBlue) << "was a 4-star row before";
        EXPECT_EQ(history.wishInfo[4].Name->color.ToHex(), kViolet) << "was a 5-star row before";
        EXPECT_EQ(history.wishInfo[0].Name->color.ToHex(), kBlue);
    }
}

TEST_F(HistoryTest, RowsKeepTheWordsOfTheirTime) {
    Record(0, {"FourCharacter", "Three"}, {0, 0});
    // The player switches to Russian: new words for every text the history copies.
    fixture.engine().Console().Set("ButtonController.LanguageChoose", 1);
    Record(0, {"FourCharacter"}, {0});
    Open();

    struct Row {
        std::string type, name, wishType;
    };
    const std::vector<Row> rows = {
        {"Персонаж", "Тиббет", "Желание события персонажа"},
        {"Weapon", "Tin Sabre", "Character Event Wish"},
        {"Character", "Tibbet", "Character Event Wish"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(history.wishInfo[i].Type->text, rows[i].type);
        EXPECT_EQ(history.wishInfo[i].Name->text, rows[i].name);
        EXPECT_EQ(history.wishInfo[i].TypeWish->text, rows[i].wishType);
    }
}

TEST_F(HistoryTest, TheHeadingNamesTheKindOfWishShown) {
    struct Case {
        int kind;
        std::string heading;
    };
    for (const Case& c : std::vector<Case>{{0, "Character Event Wish"},
                                           {1, "Character Event Wish"},
                                           {2, "Weapon Event Wish"},
                                           {3, "Standard Wish"}}) {
        banners.ButtonNumber = c.kind;
        Open();
        EXPECT_EQ(history.TypeWish->text, c.heading) << "kind " << c.kind;
    }

    // A kind outside the table sets the page number and touches nothing
    // else: the panel still shows the weapon list (the standard list, where
    // such a kind records, is empty).
    Fill(2, 2);
    Open();
    banners.ButtonNumber = 9;
    history.PageNumber = 4;
    history.OpenHistory();
    EXPECT_EQ(history.NumberPage->text, "4");
    EXPECT_EQ(history.TypeWish->text, "Weapon Event Wish");
    EXPECT_EQ(ShownRows(), 2);
}

TEST_F(HistoryTest, AResultThatNamesNoCatalogueEntryIsAClearError) {
    const int fiveStarWeapons = static_cast<int>(fixture.game().charactersSplash->fiveStarWeapons.size());
    EXPECT_THROW(Record(0, {"FiveWeapon"}, {fiveStarWeapons}), std::invalid_argument);
    EXPECT_THROW(Record(0, {"Three"}, {-1}), std::invalid_argument);
    EXPECT_TRUE(characters().empty());
}

TEST_F(HistoryTest, TheConsoleReadsTheListsAndTurnsThePages) {
    Automation& console = fixture.engine().Console();
    Fill(0, 8);
    Open();
    console.Call("History.Button", {"Right"});
    EXPECT_EQ(console.Get("History.PageNumber"), 2);
    const Json list = console.Get("History.droppedCharacters");
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[0]["name"], "w7");
    EXPECT_EQ(list[0]["ThreeStar"], true);
    EXPECT_EQ(list[0]["WishType"], "Character Event Wish");
    EXPECT_EQ(console.Get("History.Legendary"), kGold);
    EXPECT_THROW(console.Set("History.Rare", "not a colour"), AutomationError);
    EXPECT_THROW(console.Set("History.droppedCharacters", Json::array()), AutomationError);
}

}  // namespace
}  // namespace wd
