// The reveal of a wish's results one by one, and the summary cards of a
// ten-wish, on a small hand-built wish screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/button_controller.h"
#include "platform/engine.h"
#include "records/collection.h"
#include "reveal/characters_splash.h"
#include "wish/wish.h"

namespace wd {
namespace {

struct Result {
    std::string tag;
    int d;
};

class RevealTest : public ::testing::Test {
protected:
    RevealTest()
        : engine("", EngineServices{.audio = &audio, .seed = 1}), splash(engine), wish(engine), menu(engine) {
        MakeMedia();
        MakeCatalogue();
        MakeScene();
        WireMenu();
    }

    const Picture* AddPicture(const std::string& name, int width = 100, int height = 100) {
        Picture picture;
        picture.name = name;
        picture.width = width;
        picture.height = height;
        return &engine.Media().AddPicture(picture);
    }

    const AnimationClip* AddClip(const std::string& name) {
        AnimationClip clip;
        clip.name = name;
        clip.length = 1.0;
        return &engine.Media().AddAnimation(clip);
    }

    const SoundClip* AddSound(const std::string& name) {
        SoundClip clip;
        clip.name = name;
        clip.seconds = 1.0;
        return &engine.Media().AddSound(clip);
    }

    const VideoClip* AddVideo(const std::string& name) {
        VideoClip clip;
        clip.name = name;
        clip.seconds = 10.0;
        return &engine.Media().AddVideo(clip);
    }

    void MakeMedia() {
        for (const char* type : {"bow", "catalyst", "claymore", "polearm", "sword"}) {
            splash.TypeWeaponSprite.push_back(AddPicture(std::string("icon_") + type));
        }
        for (const char* type : {"bow", "catalyst", "claymore", "polearm", "sword"}) {
            splash.TypeWeaponSprite.push_back(AddPicture(std::string("emblem_") + type));
        }
        splash.RarityCard = {AddPicture("card_5"), AddPicture("card_4"), AddPicture("card_3")};
        for (const char* name : {"reveal_3", "reveal_4", "reveal_5", "reveal_cards"}) {
            menu.Splash.push_back(AddSound(name));
        }
        for (int i = 0; i < 6; ++i) menu.Video.push_back(AddVideo("video_" + std::to_string(i)));
    }

    static CharactersSplash::Weapon MakeWeapon(const std::string& name, const Picture* picture) {
        CharactersSplash::Weapon weapon;
        weapon.WeaponName = name;
        weapon.WeaponIdentificator = name;
        weapon.Splash = picture;
        return weapon;
    }

    void MakeCatalogue() {
        CharactersSplash::Weapon dawn = MakeWeapon("Dawn Blade", AddPicture("dawn", 300, 600));
        dawn.Sword = true;
        CharactersSplash::Weapon tome = MakeWeapon("Ember Tome", AddPicture("tome", 400, 400));
        tome.Catalyst = true;
        splash.threeStarWeapons = {dawn, tome};

        CharactersSplash::Weapon bow = MakeWeapon("Gale Bow", AddPicture("bow", 500, 800));
        bow.Bow = true;
        CharactersSplash::Weapon spear = MakeWeapon("Tide Spear", AddPicture("spear", 400, 1200));
        spear.Polearm = true;
        splash.fourStarWeapons = {bow, spear};

        CharactersSplash::Weapon claymore = MakeWeapon("Star Claymore", AddPicture("claymore", 500, 1400));
        claymore.Claymore = true;
        CharactersSplash::Weapon orb = MakeWeapon("Moon Orb", AddPicture("orb", 600, 600));
        orb.Catalyst = true;
        splash.fiveStarWeapons = {claymore, orb};

        for (const char* name : {"Mira", "Tobin"}) {
            const std::string n = name;
            splash.fourStarCharacters.push_back({n, "id_" + n, AddPicture(n + "_portrait", 250, 800),
                                                 AddPicture(n + "_splash", 900, 1000),
                                                 AddPicture(n + "_element")});
        }
        for (const char* name : {"Selene", "Orrin"}) {
            const std::string n = name;
            splash.fiveStarCharacters.push_back({n, "id_" + n, AddPicture(n + "_card", 250, 800),
                                                 AddPicture(n + "_splash", 900, 1000),
                                                 AddPicture(n + "_element")});
        }
    }

    Object* Child(Object* parent, const std::string& name) { return parent->CreateChild(name); }

    void MakeScene() {
        Object& root = engine.Root();
        background = Child(&root, "VideoBackGround");
        background->AddVideo();
        mainScreen = Child(&root, "MainScreen");
        wishScreen = Child(&root, "WishScreen");
        wishScreen->SetActive(false);
        for (const char* name : {"ThreeStar", "FourStar", "FiveStar"}) {
            VideoPlayer& player = Child(wishScreen, name)->AddVideo();
            player.clip = AddVideo(std::string("clip_") + name);
            player.isLooping = true;
            player.renderTarget = RenderTarget::Texture;
        }
        splash.BackGround = Child(wishScreen, "BackGround");

        Object* reveal = Child(wishScreen, "Reveal");
        reveal->AddAnimation().AddClip(AddClip("WeaponDropped"));
        reveal->GetAnimation()->AddClip(AddClip("CharacterDropped"));
        splash.ObjectSplash = reveal;
        splash.Object = Child(reveal, "WeaponPicture");
        splash.Object->AddImage();
        splash.CharacterImage = Child(reveal, "CharacterPicture");
        splash.CharacterImage->AddImage();
        splash.TypeWeapon = Child(reveal, "WeaponEmblem");
        splash.TypeWeapon->AddImage();
        splash.Name = &Child(reveal, "Name")->AddText();
        splash.Type = Child(reveal, "TypeIcon");
        splash.Type->AddImage();
        splash.Type->AddAnimation().AddClip(AddClip("TypeOpen"));
        splash.StarAnimation = Child(reveal, "Stars");
        for (const char* clip : {"3Star", "4Star", "5Star"}) {
            if (splash.StarAnimation->GetAnimation() == nullptr) splash.StarAnimation->AddAnimation();
            splash.StarAnimation->GetAnimation()->AddClip(AddClip(clip));
        }
        for (int i = 1; i <= 5; ++i) Child(splash.StarAnimation, "Star" + std::to_string(i));

        splash.TriggerZone = Child(wishScreen, "TapZone");
        splash.TriggerZone->AddButton().onClick = [this] { splash.NextSplash(); };
        splash.Cards = Child(wishScreen, "Cards");
        splash.Cards->SetActive(false);
        splash.AnimationCards = Child(splash.Cards, "CardsRow");
        splash.AnimationCards->AddAnimation().AddClip(AddClip("CardsAnim"));
        for (int j = 0; j < 10; ++j) {
            Object* card = Child(splash.AnimationCards, "Card" + std::to_string(j));
            card->AddImage();
            CharactersSplash::CardsInfo info;
            info.Card = card;
            info.CardImage = Child(card, "Picture");
            info.CardImage->AddImage();
            for (const char* row : {"Stars3", "Stars4", "Stars5"}) info.Star.push_back(Child(card, row));
            info.Dublicate = Child(card, "Duplicate");
            info.Type = &Child(card, "TypeIcon")->AddImage();
            splash.cardsInfo.push_back(info);
        }
        splash.CloseButton = Child(wishScreen, "CloseCards");
        splash.CloseButton->AddButton();
        splash.CloseButton->SetActive(false);
        skip = Child(wishScreen, "Skip");
        skip->AddButton();
        sound = &Child(&root, "Sound")->AddSound(&audio);
        splash.wish = &wish;
        splash.buttonController = &menu;
    }

    void WireMenu() {
        menu.wish = &wish;
        menu.charactersSplash = &splash;
        menu.ThreeStar = wishScreen->Find("ThreeStar")->GetVideo();
        menu.FourStar = wishScreen->Find("FourStar")->GetVideo();
        menu.FiveStar = wishScreen->Find("FiveStar")->GetVideo();
        menu.VideoBackGround = background->GetVideo();
        menu.CanvasMenu = {mainScreen, wishScreen};
        menu.Sound = sound;
        menu.Skip = skip;
    }

    // The moment the menu hands over to the reveal: the wish is rolled, the
    // wish screen shows and the first result comes in.
    void Roll(const std::vector<Result>& results) {
        wish.TypeNumber.clear();
        wish.Dropped.clear();
        for (const Result& r : results) {
            wish.TypeNumber.push_back(r.tag);
            wish.Dropped.push_back(r.d);
        }
        wish.OneWish = results.size() == 1;
        wish.MoreWish = results.size() > 1;
        splash.Identificator = 0;
        mainScreen->SetActive(false);
        wishScreen->SetActive(true);
        skip->SetActive(true);
    }

    // A tap on the tap zone, as the player's click: nothing when disabled.
    bool Tap() {
        Object* zone = splash.TriggerZone;
        if (!zone->GetButton()->interactable || !zone->ActiveInHierarchy()) return false;
        zone->GetButton()->onClick();
        return true;
    }

    // Reveals every result of the wish and taps past the last one.
    void RevealAll() {
        splash.NextSplash();
        for (std::size_t i = 0; i < wish.Dropped.size(); ++i) {
            engine.Advance(CharactersSplash::kResultSeconds);
            ASSERT_TRUE(Tap());
        }
    }

    std::string PictureOf(const Object* object) const {
        const Image* image = object->GetImage();
        return image != nullptr && image->picture != nullptr ? image->picture->name : "";
    }

    static std::string ClipOf(const Object* object) {
        const AnimationClip* clip = object->GetAnimation()->Current();
        return clip != nullptr ? clip->name : "";
    }

    std::vector<Result> Cards() const {
        std::vector<Result> cards;
        for (std::size_t i = 0; i < splash.TypeNumber.size(); ++i) {
            cards.push_back({splash.TypeNumber[i], splash.Dropped[i]});
        }
        return cards;
    }

    SilentAudio audio;
    Engine engine;
    CharactersSplash splash;
    Wish wish;
    ButtonController menu;
    Object* background = nullptr;
    Object* mainScreen = nullptr;
    Object* wishScreen = nullptr;
    Object* skip = nullptr;
    SoundSource* sound = nullptr;
};

bool operator==(const Result& a, const Result& b) { return a.tag == b.tag && a.d == b.d; }

void PrintTo(const Result& r, std::ostream* out) { *out << r.tag << " " << r.d; }

const std::vector<Result> kTenWish{{"Three", 0},      {"FourCharacter", 0}, {"FiveWeapon", 0}, {"Three", 1},
                                   {"FiveCharacter", 1}, {"Three", 0},      {"FourWeapon", 1}, {"Three", 1},
                                   {"Three", 0},      {"Three", 1}};

TEST_F(RevealTest, TenWishRevealsEveryResultInRollOrderOneTapAtATime) {
    Roll(kTenWish);
    const std::vector<std::string> names{"Dawn Blade", "Mira",       "Star Claymore", "Ember Tome", "Orrin",
                                         "Dawn Blade", "Tide Spear", "Ember Tome",    "Dawn Blade", "Ember Tome"};
    splash.NextSplash();
    for (std::size_t k = 0; k < names.size(); ++k) {
        SCOPED_TRACE("result " + std::to_string(k));
        EXPECT_EQ(splash.Name->text, names[k]);
        EXPECT_EQ(splash.Identificator, static_cast<int>(k) + 1);
        EXPECT_TRUE(skip->ActiveSelf()) << "a ten-wish keeps its skip button";
        engine.Advance(CharactersSplash::kResultSeconds - 0.01);
        EXPECT_FALSE(Tap()) << "the tap zone opens only once the result has come in";
        EXPECT_FALSE(splash.BackGround->ActiveSelf());
        engine.Advance(0.01);
        EXPECT_TRUE(splash.BackGround->ActiveSelf());
        ASSERT_TRUE(Tap());
    }

    EXPECT_TRUE(splash.Cards->ActiveSelf());
    EXPECT_TRUE(splash.CloseButton->ActiveSelf());
    EXPECT_FALSE(splash.ObjectSplash->ActiveSelf());
    EXPECT_EQ(ClipOf(splash.AnimationCards), "CardsAnim");
    EXPECT_FALSE(skip->ActiveSelf());
    engine.Advance(10);
    EXPECT_FALSE(Tap()) << "nothing opens the tap zone again once the cards are up";
    EXPECT_TRUE(wishScreen->ActiveSelf());
}

TEST_F(RevealTest, SingleWishHidesSkipAtOnceAndItsNextTapLeavesTheWishScreen) {
    Roll({{"FiveCharacter", 1}});
    splash.NextSplash();
    EXPECT_FALSE(skip->ActiveSelf());
    EXPECT_EQ(splash.Name->text, "Orrin");
    engine.Advance(CharactersSplash::kResultSeconds);
    ASSERT_TRUE(Tap());

    EXPECT_FALSE(wishScreen->ActiveSelf());
    EXPECT_TRUE(mainScreen->ActiveSelf());
    EXPECT_FALSE(splash.Cards->ActiveSelf());
    EXPECT_EQ(menu.VideoBackGround->clip, menu.Video[0]);
    EXPECT_TRUE(menu.VideoBackGround->isLooping);
    EXPECT_EQ(menu.FiveStar->renderTarget, RenderTarget::Texture);
}

TEST_F(RevealTest, EachTagRevealsWithItsStarVideoSoundPictureNameAndClips) {
    struct Case {
        Result result;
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
        for (VideoPlayer* player : {menu.ThreeStar, menu.FourStar, menu.FiveStar}) player->Stop();
        Roll({c.result});
        splash.NextSplash();

        for (VideoPlayer* player : {menu.ThreeStar, menu.FourStar, menu.FiveStar}) {
            const bool own = player == menu.*c.video;
            EXPECT_EQ(player->renderTarget, own ? RenderTarget::CameraFarPlane : RenderTarget::Texture);
            EXPECT_EQ(player->IsPlaying(), own);
        }
        EXPECT_EQ(audio.LastClip(), c.sound);
        Object* shown = c.character ? splash.CharacterImage : splash.Object;
        Object* hidden = c.character ? splash.Object : splash.CharacterImage;
        EXPECT_TRUE(shown->ActiveSelf());
        EXPECT_FALSE(hidden->ActiveSelf());
        EXPECT_EQ(PictureOf(shown), c.picture);
        EXPECT_EQ(splash.TypeWeapon->ActiveSelf(), !c.character);
        EXPECT_EQ(splash.Name->text, c.name);
        EXPECT_EQ(ClipOf(splash.ObjectSplash), c.clip);

        engine.Advance(CharactersSplash::kResultSeconds);
        EXPECT_EQ(ClipOf(splash.StarAnimation), c.stars);
    }
}

TEST_F(RevealTest, TypeIconOpensAfter1075AndStarsAndBackgroundAfter17Seconds) {
    Roll({{"FourCharacter", 0}});
    splash.Type->SetActive(true);
    splash.NextSplash();
    EXPECT_EQ(PictureOf(splash.Type), "Mira_element");
    auto starsShown = [this] {
        int shown = 0;
        for (int i = 0; i < splash.StarAnimation->ChildCount(); ++i) shown += splash.StarAnimation->Child(i)->ActiveSelf();
        return shown;
    };
    EXPECT_FALSE(splash.Type->ActiveSelf());
    EXPECT_EQ(starsShown(), 0);

    engine.Advance(1.07);
    EXPECT_FALSE(splash.Type->ActiveSelf());
    engine.Advance(0.005);
    EXPECT_TRUE(splash.Type->ActiveSelf());
    EXPECT_EQ(ClipOf(splash.Type), "TypeOpen");
    EXPECT_EQ(starsShown(), 0);
    EXPECT_FALSE(splash.BackGround->ActiveSelf());

    engine.Advance(1.7 - 1.075);
    EXPECT_EQ(starsShown(), 5);
    EXPECT_TRUE(splash.BackGround->ActiveSelf());
    EXPECT_TRUE(splash.TriggerZone->GetButton()->interactable);
}

TEST_F(RevealTest, WeaponTypeIsTheFirstFlagSetInBowCatalystClaymorePolearmSwordOrder) {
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
    splash.NextSplash();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.empty() ? "no flag" : c.type);
        CharactersSplash::Weapon& weapon = splash.fourStarWeapons[1];
        weapon.Bow = c.bow;
        weapon.Catalyst = c.catalyst;
        weapon.Claymore = c.claymore;
        weapon.Polearm = c.polearm;
        weapon.Sword = c.sword;
        Roll({{"FourWeapon", 1}});
        splash.NextSplash();
        const std::string type = c.type.empty() ? before : c.type;
        EXPECT_EQ(PictureOf(splash.Type), "icon_" + type);
        EXPECT_EQ(PictureOf(splash.TypeWeapon), "emblem_" + type);
        before = type;
    }
}

TEST_F(RevealTest, TagOfNoKindShowsNothingButStillMovesOn) {
    Roll({{"Four", 0}, {"Three", 0}});
    const int plays = audio.PlayCount();
    splash.NextSplash();
    EXPECT_EQ(audio.PlayCount(), plays);
    EXPECT_FALSE(splash.Object->ActiveSelf());
    EXPECT_FALSE(splash.CharacterImage->ActiveSelf());
    EXPECT_EQ(splash.Identificator, 1);
    engine.Advance(CharactersSplash::kResultSeconds);
    ASSERT_TRUE(Tap());
    EXPECT_EQ(splash.Name->text, "Dawn Blade");
}

TEST_F(RevealTest, CardsPutFiveStarsThenFourThenThreeEachInRollOrder) {
    const std::vector<std::vector<Result>> rolls{
        kTenWish,
        {{"FiveCharacter", 0}, {"Three", 0}, {"FiveWeapon", 1}, {"FourWeapon", 0}, {"FiveCharacter", 1},
         {"Three", 1}, {"Three", 0}, {"FourCharacter", 1}, {"Three", 1}, {"FiveWeapon", 0}},
    };
    const std::vector<std::vector<Result>> cards{
        {{"FiveWeapon", 0}, {"FiveCharacter", 1}, {"FourCharacter", 0}, {"FourWeapon", 1}, {"Three", 0},
         {"Three", 1}, {"Three", 0}, {"Three", 1}, {"Three", 0}, {"Three", 1}},
        {{"FiveCharacter", 0}, {"FiveWeapon", 1}, {"FiveCharacter", 1}, {"FiveWeapon", 0}, {"FourWeapon", 0},
         {"FourCharacter", 1}, {"Three", 0}, {"Three", 1}, {"Three", 0}, {"Three", 1}},
    };
    for (std::size_t i = 0; i < rolls.size(); ++i) {
        SCOPED_TRACE("roll " + std::to_string(i));
        Roll(rolls[i]);
        splash.CardsRefresh();
        EXPECT_EQ(Cards(), cards[i]);
        EXPECT_TRUE(wish.TypeNumber.empty());
        EXPECT_TRUE(wish.Dropped.empty());
    }
}

TEST_F(RevealTest, CardsShowRarityStarsPictureIconAndSize) {
    Roll(kTenWish);
    splash.cardsInfo[3].Dublicate->SetActive(true);
    splash.CardsRefresh();

    struct Card {
        std::string background;
        std::size_t stars;  // the one star row shown
        std::string picture;
        std::string icon;
        float width, height;
    };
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
        const CharactersSplash::CardsInfo& card = splash.cardsInfo[j];
        const Card& e = expected[j];
        EXPECT_EQ(PictureOf(card.Card), e.background);
        for (std::size_t row = 0; row < 3; ++row) EXPECT_EQ(card.Star[row]->ActiveSelf(), row == e.stars);
        EXPECT_EQ(PictureOf(card.CardImage), e.picture);
        EXPECT_EQ(card.Type->picture->name, e.icon);
        EXPECT_FLOAT_EQ(card.CardImage->size.x, e.width);
        EXPECT_FLOAT_EQ(card.CardImage->size.y, e.height);
        EXPECT_FALSE(card.Dublicate->ActiveSelf());
    }
    EXPECT_EQ(audio.LastClip(), "reveal_cards");
    EXPECT_FALSE(skip->ActiveSelf());
    EXPECT_EQ(menu.VideoBackGround->clip, menu.Video[0]);
    EXPECT_TRUE(menu.VideoBackGround->isLooping);
    EXPECT_TRUE(menu.VideoBackGround->IsPlaying());
}

TEST_F(RevealTest, DuplicateMarkerReadsOnlyTheEntriesOfTheItemsOwnRange) {
    Collection collection(engine);
    splash.collection = &collection;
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
    collection.characters[0].characters.push_back(character("Dawn Blade", true));

    Roll({{"FiveCharacter", 1}, {"FiveWeapon", 0}, {"FiveWeapon", 1}, {"FourCharacter", 0}, {"FourCharacter", 1},
          {"FourWeapon", 0}, {"FourWeapon", 1}, {"FourCharacter", 0}, {"Three", 0}, {"Three", 0}});
    splash.CardsRefresh();
    const std::vector<bool> marked{true, false, true, true, false, true, false, true, false, false};
    for (std::size_t j = 0; j < marked.size(); ++j) {
        SCOPED_TRACE("card " + std::to_string(j) + " " + splash.TypeNumber[j]);
        EXPECT_EQ(splash.cardsInfo[j].Dublicate->ActiveSelf(), marked[j]);
    }
}

TEST_F(RevealTest, CloseButtonOfTheCardsIsLockedForTheFirst08Seconds) {
    Roll(kTenWish);
    RevealAll();
    const Button* close = splash.CloseButton->GetButton();
    EXPECT_FALSE(close->interactable);
    engine.Advance(CharactersSplash::kCloseLockSeconds - 0.01);
    EXPECT_FALSE(close->interactable);
    engine.Advance(0.01);
    EXPECT_TRUE(close->interactable);
}

TEST_F(RevealTest, NextWishHidesTheCardsOfTheLastOne) {
    Roll(kTenWish);
    RevealAll();
    ASSERT_TRUE(splash.Cards->ActiveSelf());
    Roll({{"Three", 0}});
    splash.NextSplash();
    EXPECT_FALSE(splash.Cards->ActiveSelf());
    EXPECT_FALSE(splash.CloseButton->ActiveSelf());
    EXPECT_TRUE(splash.ObjectSplash->ActiveSelf());
}

}  // namespace
}  // namespace wd
