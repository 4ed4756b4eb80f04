// The reveal of a wish's results one by one, and the summary cards of a
// ten-wish, on the game's own wish screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/engine.h"
#include "records/collection.h"
#include "reveal/characters_splash.h"
#include "scene/controllers.h"
#include "test_support.h"
#include "wish/wish.h"

namespace wd {
namespace {

// One drop as the tests write it: the tag of a drop type and an index into the catalogue list for
// that tag. {"FiveWeapon", 1} is therefore Moon Orb, the second five-star weapon.
struct Result {
    std::string tag;
    int d;
};

// The game's own scene with a small catalogue and weapon type and card
// pictures of its own, so that every picture tells what it stands for.
class RevealTest : public ::testing::Test {
protected:
    // The fixture member is built before this body runs, so the game's scene already exists when
    // its lists are replaced.
    RevealTest() {
        MakeMedia();
        MakeCatalogue();
    }

    CharactersSplash& splash() { return *fixture.game().charactersSplash; }
    Wish& wish() { return *fixture.game().wish; }
    ButtonController& menu() { return *fixture.game().buttonController; }
    Engine& engine() { return fixture.engine(); }
    // The cast to a reference throws std::bad_cast if the engine has another kind of audio, so a
    // wrong setup fails at once instead of giving a null pointer.
    SilentAudio& audio() { return dynamic_cast<SilentAudio&>(engine().Audio()); }
    Object& mainScreen() { return *menu().CanvasMenu[menu::kMainScreen]; }
    Object& wishScreen() { return *menu().CanvasMenu[menu::kWishScreen]; }
    Object& skip() { return *menu().Skip; }

    // The catalogue and the icon lists keep the returned pointer, so a picture has to stay at its
    // address while later ones are added.
    const Picture* AddPicture(const std::string& name, int width = 100, int height = 100) {
        Picture picture;
        picture.name = name;
        picture.width = width;
        picture.height = height;
        return &engine().Media().AddPicture(picture);
    }

    // The ten type pictures form two runs of five in the same order, icons at 0 to 4 and emblems
    // at 5 to 9. A sword is the fifth type, so its icon is entry 4 and its emblem entry 9. A new
    // type would need a picture in both runs.
    void MakeMedia() {
        CharactersSplash& reveal = splash();
        reveal.TypeWeaponSprite.clear();
        for (const char* type : {"bow", "catalyst", "claymore", "polearm", "sword"}) {
            reveal.TypeWeaponSprite.push_back(AddPicture(std::string("icon_") + type));
        }
        for (const char* type : {"bow", "catalyst", "claymore", "polearm", "sword"}) {
            reveal.TypeWeaponSprite.push_back(AddPicture(std::string("emblem_") + type));
        }
        // The backgrounds run from five stars down to three, the opposite way to a card's star
        // rows, where row 2 belongs to five stars.
        reveal.RarityCard = {AddPicture("card_5"), AddPicture("card_4"), AddPicture("card_3")};
    }

    // No type flag is set here; the caller sets the one that fits, and that flag later decides the
    // icon and, for a catalyst, the scale on the card.
    static CharactersSplash::Weapon MakeWeapon(const std::string& name, const Picture* picture) {
        CharactersSplash::Weapon weapon;
        weapon.WeaponName = name;
        weapon.WeaponIdentificator = name;
        weapon.Splash = picture;
        return weapon;
    }

    // The tests name these records by their place in the list, so reordering them changes the
    // expected names, pictures and sizes. {"FourWeapon", 1} has to stay Tide Spear, for example.
    void MakeCatalogue() {
        CharactersSplash& reveal = splash();
        CharactersSplash::Weapon dawn = MakeWeapon("Dawn Blade", AddPicture("dawn", 300, 600));
        dawn.Sword = true;
        CharactersSplash::Weapon tome = MakeWeapon("Ember Tome", AddPicture("tome", 400, 400));
        tome.Catalyst = true;
        reveal.threeStarWeapons = {dawn, tome};

        CharactersSplash::Weapon bow = MakeWeapon("Gale Bow", AddPicture("bow", 500, 800));
        bow.Bow = true;
        CharactersSplash::Weapon spear = MakeWeapon("Tide Spear", AddPicture("spear", 400, 1200));
        spear.Polearm = true;
        reveal.fourStarWeapons = {bow, spear};

        CharactersSplash::Weapon claymore = MakeWeapon("Star Claymore", AddPicture("claymore", 500, 1400));
        claymore.Claymore = true;
        CharactersSplash::Weapon orb = MakeWeapon("Moon Orb", AddPicture("orb", 600, 600));
        orb.Catalyst = true;
        reveal.fiveStarWeapons = {claymore, orb};

        reveal.fourStarCharacters.clear();
        for (const char* name : {"Mira", "Tobin"}) {
            const std::string n = name;
            reveal.fourStarCharacters.push_back({n, "id_" + n, AddPicture(n + "_portrait", 250, 800),
                                                 AddPicture(n + "_splash", 900, 1000),
                                                 AddPicture(n + "_element")});
        }
        reveal.fiveStarCharacters.clear();
        for (const char* name : {"Selene", "Orrin"}) {
            const std::string n = name;
            // The picture in the third field, called a card here and a portrait for the
            // four-stars, is the one shown on the summary card; the splash picture after it is the
            // one shown in the reveal.
            reveal.fiveStarCharacters.push_back({n, "id_" + n, AddPicture(n + "_card", 250, 800),
                                                 AddPicture(n + "_splash", 900, 1000),
                                                 AddPicture(n + "_element")});
        }
    }

    // The moment the menu hands over to the reveal: the wish is rolled, the
    // wish screen shows and the first result comes in.
    void Roll(const std::vector<Result>& results) {
        // TypeNumber and Dropped are parallel lists: entry i of both together describes result i,
        // so they are cleared and filled in step.
        wish().TypeNumber.clear();
        wish().Dropped.clear();
        for (const Result& r : results) {
            wish().TypeNumber.push_back(DropTypeOfTag(r.tag).value());
            wish().Dropped.push_back(r.d);
        }
        // Exactly one result sets OneWish and two or more set MoreWish; an empty list would set
        // neither.
        wish().OneWish = results.size() == 1;
        wish().MoreWish = results.size() > 1;
        // Identificator counts the results revealed so far and picks the next one, so it has to go
        // back to zero or the new wish would start partway through.
        splash().Identificator = 0;
        mainScreen().SetActive(false);
        wishScreen().SetActive(true);
        skip().SetActive(true);
    }

    // A tap on the tap zone, as the player's click: nothing when disabled.
    bool Tap() {
        // Calling onClick directly would go past the button's state, so both conditions that block
        // a real click are checked by hand. The return value tells whether the click got through,
        // which lets a test assert that a tap is refused as well as accepted.
        Object* zone = splash().TriggerZone;
        if (!zone->GetButton()->interactable || !zone->ActiveInHierarchy()) return false;
        zone->GetButton()->onClick();
        return true;
    }

    // Reveals every result of the wish, each coming in for 1.7 s, and taps
    // past the last one.
    void RevealAll() {
        // The first result comes from NextSplash and each later one from a tap, so ten results
        // take ten taps, the tenth of which brings up the cards. A failed ASSERT_TRUE returns from
        // this helper only; the calling test carries on.
        splash().NextSplash();
        for (std::size_t i = 0; i < wish().Dropped.size(); ++i) {
            engine().Advance(1.7);
            ASSERT_TRUE(Tap());
        }
    }

    // A missing image and an image without a picture both give an empty string, so a wrong state
    // shows up as a failed comparison and not as a crash.
    static std::string PictureOf(const Object* object) {
        const Image* image = object->GetImage();
        return image != nullptr && image->picture != nullptr ? image->picture->name : "";
    }

    // The object must have an animation, for only a missing current clip is allowed for.
    static std::string ClipOf(const Object* object) {
        const AnimationClip* clip = object->GetAnimation()->Current();
        return clip != nullptr ? clip->name : "";
    }

    // These are the reveal's own lists, not the wish's lists of the same names, which are empty
    // once CardsRefresh has run. Turning the types back into tags lets the order be compared with
    // a plain list of results.
    std::vector<Result> Cards() {
        std::vector<Result> cards;
        for (std::size_t i = 0; i < splash().TypeNumber.size(); ++i) {
            cards.push_back({std::string(TagOf(splash().TypeNumber[i])), splash().Dropped[i]});
        }
        return cards;
    }

    // Owns the game and the engine that the accessors above refer into, so those references last
    // as long as the test object.
    test_support::GameFixture fixture;
};

// Comparing two vectors of results with EXPECT_EQ needs this operator, found through the namespace
// of Result.
bool operator==(const Result& a, const Result& b) { return a.tag == b.tag && a.d == b.d; }

// GoogleTest finds this by argument-dependent lookup and prints a failed card as "FiveWeapon 0"
// rather than as raw bytes.
void PrintTo(const Result& r, std::ostream* out) { *out << r.tag << " " << r.d; }

// The stars are deliberately out of order, with five-stars at places 2 and 4 and four-stars at 1
// and 6, so that the reveal order and the card order differ. The repeated three-stars alternate
// between 0 and 1, which shows whether their roll order is kept.
const std::vector<Result> kTenWish{{"Three", 0},      {"FourCharacter", 0}, {"FiveWeapon", 0}, {"Three", 1},
                                   {"FiveCharacter", 1}, {"Three", 0},      {"FourWeapon", 1}, {"Three", 1},
                                   {"Three", 0},      {"Three", 1}};

TEST_F(RevealTest, TenWishRevealsEveryResultInRollOrderOneTapAtATime) {
    CharactersSplash& reveal = splash();
    Roll(kTenWish);
    const std::vector<std::string> names{"Dawn Blade", "Mira",       "Star Claymore", "Ember Tome", "Orrin",
                                         "Dawn Blade", "Tide Spear", "Ember Tome",    "Dawn Blade", "Ember Tome"};
    reveal.NextSplash();
    for (std::size_t k = 0; k < names.size(); ++k) {
        SCOPED_TRACE("result " + std::to_string(k));
        EXPECT_EQ(reveal.Name->text, names[k]);
        EXPECT_EQ(reveal.Identificator, static_cast<int>(k) + 1);
        EXPECT_TRUE(skip().ActiveSelf()) << "a ten-wish keeps its skip button";
        // The wait is split to test both sides of the limit: still shut at 1.69 s, open after the
        // last 0.01 s. The early tap must also have no effect, since a result skipped by it would
        // upset the names in the following passes.
        engine().Advance(1.69);
        EXPECT_FALSE(Tap()) << "the tap zone opens only once the result has come in, after 1.7 s";
        EXPECT_FALSE(reveal.BackGround->ActiveSelf());
        engine().Advance(0.01);
        EXPECT_TRUE(reveal.BackGround->ActiveSelf());
        ASSERT_TRUE(Tap());
    }

    EXPECT_TRUE(reveal.Cards->ActiveSelf());
    EXPECT_TRUE(reveal.CloseButton->ActiveSelf());
    EXPECT_FALSE(reveal.ObjectSplash->ActiveSelf());
    EXPECT_EQ(ClipOf(reveal.AnimationCards), "CardsAnim");
    EXPECT_FALSE(skip().ActiveSelf());
    // Ten seconds is well past the 1.7 s delay, so a timer left over from the last reveal would
    // have fired by now.
    engine().Advance(10);
    EXPECT_FALSE(Tap()) << "nothing opens the tap zone again once the cards are up";
    EXPECT_TRUE(wishScreen().ActiveSelf());
}

// With a single result there is no summary: the tap that would show the next result goes straight
// back to the main screen and its looping idle video.
TEST_F(RevealTest, SingleWishHidesSkipAtOnceAndItsNextTapLeavesTheWishScreen) {
    Roll({{"FiveCharacter", 1}});
    splash().NextSplash();
    EXPECT_FALSE(skip().ActiveSelf());
    EXPECT_EQ(splash().Name->text, "Orrin");
    engine().Advance(1.7);
    ASSERT_TRUE(Tap());

    EXPECT_FALSE(wishScreen().ActiveSelf());
    EXPECT_TRUE(mainScreen().ActiveSelf());
    EXPECT_FALSE(splash().Cards->ActiveSelf());
    EXPECT_EQ(menu().VideoBackGround->clip, menu().Video[menu::kIdleVideo]);
    EXPECT_TRUE(menu().VideoBackGround->isLooping);
    // Revealing a five-star moves this player to the camera's far plane, so leaving the screen has
    // to move it back to its texture.
    EXPECT_EQ(menu().FiveStar->renderTarget, RenderTarget::Texture);
}

TEST_F(RevealTest, EachTagRevealsWithItsStarVideoSoundPictureNameAndClips) {
    CharactersSplash& reveal = splash();
    ButtonController& buttons = menu();
    struct Case {
        Result result;
        // A pointer to member lets the table name a player without having a controller at hand; it
        // is applied to the real one in the loop, as buttons.*c.video.
        VideoPlayer* ButtonController::*video;
        std::string sound;
        bool character;
        std::string picture;
        std::string name;
        std::string clip;
        std::string stars;
    };
    const std::vector<Case> cases{
        {{"Three", 1}, &ButtonController::ThreeStar, "reveal_3", false, "tome", "Ember Tome", "WeaponDropped", "3Star"},
        {{"FourWeapon", 0}, &ButtonController::FourStar, "reveal_4", false, "bow", "Gale Bow", "WeaponDropped", "4Star"},
        {{"FiveWeapon", 1}, &ButtonController::FiveStar, "reveal_5", false, "orb", "Moon Orb", "WeaponDropped", "5Star"},
        {{"FourCharacter", 1}, &ButtonController::FourStar, "reveal_4", true, "Tobin_splash", "Tobin",
         "CharacterDropped", "4Star"},
        {{"FiveCharacter", 0}, &ButtonController::FiveStar, "reveal_5", true, "Selene_splash", "Selene",
         "CharacterDropped", "5Star"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.tag);
        // The four-star and five-star videos each come up in two cases, so the players are stopped
        // first; IsPlaying then tells only what this reveal started.
        for (VideoPlayer* player : {buttons.ThreeStar, buttons.FourStar, buttons.FiveStar}) player->Stop();
        Roll({c.result});
        reveal.NextSplash();

        // Stopping the players does not stand in for resetting their targets. In the second case
        // ThreeStar still has the camera target of the first, and the reveal itself must return it
        // to the texture.
        for (VideoPlayer* player : {buttons.ThreeStar, buttons.FourStar, buttons.FiveStar}) {
            const bool own = player == buttons.*c.video;
            EXPECT_EQ(player->renderTarget, own ? RenderTarget::CameraFarPlane : RenderTarget::Texture);
            EXPECT_EQ(player->IsPlaying(), own);
        }
        EXPECT_EQ(audio().LastClip(), c.sound);
        Object* shown = c.character ? reveal.CharacterImage : reveal.Object;
        Object* hidden = c.character ? reveal.Object : reveal.CharacterImage;
        EXPECT_TRUE(shown->ActiveSelf());
        EXPECT_FALSE(hidden->ActiveSelf());
        EXPECT_EQ(PictureOf(shown), c.picture);
        EXPECT_EQ(reveal.TypeWeapon->ActiveSelf(), !c.character);
        EXPECT_EQ(reveal.Name->text, c.name);
        EXPECT_EQ(ClipOf(reveal.ObjectSplash), c.clip);

        engine().Advance(1.7);
        EXPECT_EQ(ClipOf(reveal.StarAnimation), c.stars);
    }
}

TEST_F(RevealTest, TypeIconOpensAfter1075AndStarsAndBackgroundAfter17Seconds) {
    CharactersSplash& reveal = splash();
    // A five-star: its stars' clip leaves all five shown.
    Roll({{"FiveCharacter", 0}});
    // Switched on beforehand so that the later check proves that NextSplash hides the icon, and
    // does not pass just because it was hidden already.
    reveal.Type->SetActive(true);
    reveal.NextSplash();
    EXPECT_EQ(PictureOf(reveal.Type), "Selene_element");
    // Each child whose own flag is set adds one, whatever the state of its parents.
    auto starsShown = [&reveal] {
        int shown = 0;
        for (int i = 0; i < reveal.StarAnimation->ChildCount(); ++i) shown += reveal.StarAnimation->Child(i)->ActiveSelf();
        return shown;
    };
    EXPECT_FALSE(reveal.Type->ActiveSelf());
    EXPECT_EQ(starsShown(), 0);

    // The steps add up: 1.07 s is just short of the icon's delay, 0.005 s more reaches 1.075 s,
    // and the final 0.625 s reaches 1.7 s. Changing either delay means changing the steps around
    // it.
    engine().Advance(1.07);
    EXPECT_FALSE(reveal.Type->ActiveSelf());
    engine().Advance(0.005);
    EXPECT_TRUE(reveal.Type->ActiveSelf());
    EXPECT_EQ(ClipOf(reveal.Type), "TypeOpen");
    EXPECT_EQ(starsShown(), 0);
    EXPECT_FALSE(reveal.BackGround->ActiveSelf());

    engine().Advance(1.7 - 1.075);
    EXPECT_EQ(starsShown(), 5);
    EXPECT_TRUE(reveal.BackGround->ActiveSelf());
    EXPECT_TRUE(reveal.TriggerZone->GetButton()->interactable);
}

TEST_F(RevealTest, WeaponTypeIsTheFirstFlagSetInBowCatalystClaymorePolearmSwordOrder) {
    CharactersSplash& reveal = splash();
    // Rows with several flags show which one wins: bow and sword give a bow, while claymore,
    // polearm and sword give a claymore.
    struct Case {
        bool bow, catalyst, claymore, polearm, sword;
        std::string type;  // "" keeps the pictures of the weapon before
    };
    const std::vector<Case> cases{
        {true, false, false, false, true, "bow"},        {false, true, true, false, false, "catalyst"},
        {false, false, true, true, true, "claymore"},    {false, false, false, true, true, "polearm"},
        {false, false, false, false, true, "sword"},     {false, false, false, false, false, ""},
    };
    std::string before = "bow";  // the icons of a revealed bow, before the first case
    Roll({{"FourWeapon", 0}});
    reveal.NextSplash();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.empty() ? "no flag" : c.type);
        // The same record, Tide Spear, is edited in place for each case. All five flags are
        // written each time, so none carries over from the case before.
        CharactersSplash::Weapon& weapon = reveal.fourStarWeapons[1];
        weapon.Bow = c.bow;
        weapon.Catalyst = c.catalyst;
        weapon.Claymore = c.claymore;
        weapon.Polearm = c.polearm;
        weapon.Sword = c.sword;
        Roll({{"FourWeapon", 1}});
        reveal.NextSplash();
        // The row without a flag expects the sword pictures of the row before it, so it only means
        // something when it follows a weapon with a known type.
        const std::string type = c.type.empty() ? before : c.type;
        EXPECT_EQ(PictureOf(reveal.Type), "icon_" + type);
        EXPECT_EQ(PictureOf(reveal.TypeWeapon), "emblem_" + type);
        before = type;
    }
}

TEST_F(RevealTest, DamagedResultShowsNothingButStillMovesOn) {
    CharactersSplash& reveal = splash();
    // Index 7 is beyond the list, while the valid second result shows whether the sequence
    // recovers.
    Roll({{"FourWeapon", 7}, {"Three", 0}});  // there are two four-star weapons
    const int plays = audio().PlayCount();
    reveal.NextSplash();
    EXPECT_EQ(audio().PlayCount(), plays);
    EXPECT_FALSE(reveal.Object->ActiveSelf());
    EXPECT_FALSE(reveal.CharacterImage->ActiveSelf());
    // The damaged result still counts as revealed. The counter already reads 1 while the log calls
    // the same result 0, because the log gives its place in the list.
    EXPECT_EQ(reveal.Identificator, 1);
    EXPECT_TRUE(engine().Logger().Contains("the wish result 0 (FourWeapon 7) names no catalogue record"));
    // The delay and the tap zone must work for the damaged result too, or the player would be
    // stuck in front of an empty screen.
    engine().Advance(1.7);
    ASSERT_TRUE(Tap());
    EXPECT_EQ(reveal.Name->text, "Dawn Blade");
}

TEST_F(RevealTest, CardsPutFiveStarsThenFourThenThreeEachInRollOrder) {
    const std::vector<std::vector<Result>> rolls{
        kTenWish,
        {{"FiveCharacter", 0}, {"Three", 0}, {"FiveWeapon", 1}, {"FourWeapon", 0}, {"FiveCharacter", 1},
         {"Three", 1}, {"Three", 0}, {"FourCharacter", 1}, {"Three", 1}, {"FiveWeapon", 0}},
    };
    // In the second roll the five-stars sit at places 0, 2, 4 and 9 and become cards 0 to 3 in
    // that order. Characters and weapons with the same number of stars are not separated, so
    // FiveWeapon 1 stays between the two characters.
    const std::vector<std::vector<Result>> cards{
        {{"FiveWeapon", 0}, {"FiveCharacter", 1}, {"FourCharacter", 0}, {"FourWeapon", 1}, {"Three", 0},
         {"Three", 1}, {"Three", 0}, {"Three", 1}, {"Three", 0}, {"Three", 1}},
        {{"FiveCharacter", 0}, {"FiveWeapon", 1}, {"FiveCharacter", 1}, {"FiveWeapon", 0}, {"FourWeapon", 0},
         {"FourCharacter", 1}, {"Three", 0}, {"Three", 1}, {"Three", 0}, {"Three", 1}},
    };
    // Both rolls use the same splash, so the second call must replace the cards of the first and
    // not add to them.
    for (std::size_t i = 0; i < rolls.size(); ++i) {
        SCOPED_TRACE("roll " + std::to_string(i));
        Roll(rolls[i]);
        splash().CardsRefresh();
        EXPECT_EQ(Cards(), cards[i]);
        // The results now belong to the splash's own lists; the wish's lists must be left empty.
        EXPECT_TRUE(wish().TypeNumber.empty());
        EXPECT_TRUE(wish().Dropped.empty());
    }
}

TEST_F(RevealTest, CardsShowRarityStarsPictureIconAndSize) {
    CharactersSplash& reveal = splash();
    Roll(kTenWish);
    // A marker left on from an earlier wish must be cleared. Card 3 is Tide Spear, which is
    // expected to be unmarked below.
    reveal.cardsInfo[3].Dublicate->SetActive(true);
    reveal.CardsRefresh();

    struct Card {
        std::string background;
        std::size_t stars;  // the one star row shown
        std::string picture;
        std::string icon;
        float width, height;
    };
    // A character's card picture is 204.29 x 654; a weapon's is its own
    // size scaled by 0.45, a catalyst's by 0.35.
    const std::vector<Card> expected{
        {"card_5", 2, "claymore", "icon_claymore", 500 * 0.45f, 1400 * 0.45f},
        {"card_5", 2, "Orrin_card", "Orrin_element", 204.29f, 654.0f},
        {"card_4", 1, "Mira_portrait", "Mira_element", 204.29f, 654.0f},
        {"card_4", 1, "spear", "icon_polearm", 400 * 0.45f, 1200 * 0.45f},
        {"card_3", 0, "dawn", "icon_sword", 300 * 0.45f, 600 * 0.45f},
        {"card_3", 0, "tome", "icon_catalyst", 400 * 0.35f, 400 * 0.35f},
    };
    for (std::size_t j = 0; j < expected.size(); ++j) {
        SCOPED_TRACE("card " + std::to_string(j));
        const CharactersSplash::CardsInfo& card = reveal.cardsInfo[j];
        const Card& e = expected[j];
        EXPECT_EQ(PictureOf(card.Card), e.background);
        // The row shown is the number of stars less three, and the other two must be off, so a row
        // left on from another card would fail here.
        for (std::size_t row = 0; row < 3; ++row) EXPECT_EQ(card.Star[row]->ActiveSelf(), row == e.stars);
        EXPECT_EQ(PictureOf(card.CardImage), e.picture);
        EXPECT_EQ(card.Type->picture->name, e.icon);
        EXPECT_FLOAT_EQ(card.CardImage->size.x, e.width);
        EXPECT_FLOAT_EQ(card.CardImage->size.y, e.height);
        EXPECT_FALSE(card.Dublicate->ActiveSelf());
    }
    // NextSplash was never called in this test, so the sound, the hidden skip button and the idle
    // video all have to come from CardsRefresh itself.
    EXPECT_EQ(audio().LastClip(), "reveal_cards");
    EXPECT_FALSE(skip().ActiveSelf());
    EXPECT_EQ(menu().VideoBackGround->clip, menu().Video[menu::kIdleVideo]);
    EXPECT_TRUE(menu().VideoBackGround->isLooping);
    EXPECT_TRUE(menu().VideoBackGround->IsPlaying());
}

TEST_F(RevealTest, DuplicateMarkerReadsOnlyTheEntriesOfTheItemsOwnRange) {
    Collection& collection = *fixture.game().collection;
    auto character = [](const std::string& name, bool duplicate) {
        Collection::ShablonCharacter entry;
        entry.Name = name;
        entry.Dublicate = duplicate;
        return entry;
    };
    auto weapon = [](const std::string& name, bool duplicate) {
        Collection::Shablon entry;
        entry.Name = name;
        entry.Dublicate = duplicate;
        return entry;
    };
    // Mira has two entries, one of them a duplicate; Tobin is a duplicate
    // only among the weapons, Tide Spear only among the five-star weapons,
    // Dawn Blade (a three-star) everywhere.
    collection.characters = {{"5", {character("Selene", false), character("Orrin", true)}},
                             {"4", {character("Mira", false), character("Mira", true), character("Tobin", false)}}};
    collection.weapons.FourStarWeapon = {weapon("Gale Bow", true), weapon("Tide Spear", false),
                                         weapon("Tobin", true), weapon("Dawn Blade", true)};
    collection.weapons.FiveStarWeapon = {weapon("Star Claymore", false), weapon("Moon Orb", true),
                                         weapon("Tide Spear", true), weapon("Dawn Blade", true)};
    // Entry 0 is the "5" group, so Dawn Blade is now flagged among the five-star characters as
    // well as in both weapon lists. Its cards must still stay unmarked, because a three-star has
    // none of these lists as its range.
    collection.characters[0].characters.push_back(character("Dawn Blade", true));

    // The roll is already sorted by stars, so card j is result j and the expected marks can be
    // read straight against it.
    Roll({{"FiveCharacter", 1}, {"FiveWeapon", 0}, {"FiveWeapon", 1}, {"FourCharacter", 0}, {"FourCharacter", 1},
          {"FourWeapon", 0}, {"FourWeapon", 1}, {"FourCharacter", 0}, {"Three", 0}, {"Three", 0}});
    splash().CardsRefresh();
    // One flagged entry is enough, so Mira is marked at cards 3 and 7 although her first entry is
    // not a duplicate. Tobin at card 4 and Tide Spear at card 6 stay unmarked, since their flags
    // lie in lists of another range.
    const std::vector<bool> marked{true, false, true, true, false, true, false, true, false, false};
    for (std::size_t j = 0; j < marked.size(); ++j) {
        SCOPED_TRACE("card " + std::to_string(j) + " " + std::string(TagOf(splash().TypeNumber[j])));
        EXPECT_EQ(splash().cardsInfo[j].Dublicate->ActiveSelf(), marked[j]);
    }
}

TEST_F(RevealTest, CloseButtonOfTheCardsIsLockedForTheFirst08Seconds) {
    Roll(kTenWish);
    RevealAll();
    const Button* close = splash().CloseButton->GetButton();
    // The last tap of RevealAll brings up the cards and no time passes after it, so the lock is
    // measured from zero here: closed at 0.79 s and open at 0.8 s.
    EXPECT_FALSE(close->interactable);
    engine().Advance(0.79);
    EXPECT_FALSE(close->interactable);
    engine().Advance(0.01);
    EXPECT_TRUE(close->interactable);
}

TEST_F(RevealTest, NextWishHidesTheCardsOfTheLastOne) {
    Roll(kTenWish);
    RevealAll();
    ASSERT_TRUE(splash().Cards->ActiveSelf());
    Roll({{"Three", 0}});
    // Roll leaves the cards up, so hiding them and the close button falls to NextSplash. It must
    // also switch ObjectSplash back on, which had gone off when the cards appeared.
    splash().NextSplash();
    EXPECT_FALSE(splash().Cards->ActiveSelf());
    EXPECT_FALSE(splash().CloseButton->ActiveSelf());
    EXPECT_TRUE(splash().ObjectSplash->ActiveSelf());
}

}  // namespace
}  // namespace wd
