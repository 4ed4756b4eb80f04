/*
 * Connects CharactersSplash to the wish screen: first the single reveal, then the summary cards,
 * then the pictures named in the reveal table. The small With... helpers return the object after
 * checking that it carries the widget the reveal needs, and report a lack through Missing. The
 * scene is resolved before the table is opened, so a scene error is reported ahead of a table
 * error.
 */
#include "scene/wire_reveal.h"

#include "reveal/characters_splash.h"
#include "scene/data_files.h"
#include "scene/wiring.h"

namespace wd {

namespace {

constexpr const char* kWho = "the reveal (CharactersSplash)";

// Never returns, so the helpers can go on after calling it as if the widget were there.
[[noreturn]] void Missing(const std::string& what, const std::string& path) {
    throw DataError("data/scene/wish_screen.json: " + std::string(kWho) + " needs " + what + " on \"" +
                    path + "\"");
}

Object* WithImage(const Wiring& wiring, const std::string& path) {
    Object* object = wiring.Need(path, kWho);
    if (object->GetImage() == nullptr) Missing("an image widget", path);
    return object;
}

Object* WithAnimation(const Wiring& wiring, const std::string& path) {
    Object* object = wiring.Need(path, kWho);
    if (object->GetAnimation() == nullptr) Missing("an animation player", path);
    return object;
}

Object* WithButton(const Wiring& wiring, const std::string& path) {
    Object* object = wiring.Need(path, kWho);
    if (object->GetButton() == nullptr) Missing("a button", path);
    return object;
}

// Keeps the order of the list and stores no names, so a picture's position is all that tells it
// apart. The exact count is demanded up front, as a surplus entry would otherwise be ignored.
std::vector<const Picture*> Pictures(const Wiring& wiring, const DataNode& list, std::size_t count) {
    if (list.Size() != count) {
        list.Fail("needs exactly " + std::to_string(count) + " pictures, has " + std::to_string(list.Size()));
    }
    std::vector<const Picture*> pictures;
    for (std::size_t i = 0; i < count; ++i) {
        const DataNode entry = list.At(i);
        const std::string name = entry.String();
        const Picture* picture = wiring.FindPicture(name);
        if (picture == nullptr) entry.Fail("no picture \"" + name + "\" (data/pictures)");
        pictures.push_back(picture);
    }
    return pictures;
}

// Every part is looked up below the card's own path, so all cards must have the same child names.
CharactersSplash::CardsInfo WireCard(const Wiring& wiring, const std::string& path) {
    CharactersSplash::CardsInfo card;
    card.Card = WithImage(wiring, path);
    card.CardImage = WithImage(wiring, path + "/Picture");
    // The order fixes the meaning of Star: index 0 is the three-star row, 1 the four-star row and
    // 2 the five-star row.
    for (const char* row : {"/Stars3", "/Stars4", "/Stars5"}) card.Star.push_back(wiring.Need(path + row, kWho));
    card.Dublicate = wiring.Need(path + "/Duplicate", kWho);
    card.Type = wiring.NeedImage(path + "/TypeIcon", kWho);
    return card;
}

}  // namespace

void WireReveal(const Wiring& wiring, const std::string& dataDir, CharactersSplash& splash) {
    const std::string reveal = "WishScreen/Reveal";
    splash.ObjectSplash = WithAnimation(wiring, reveal);
    splash.Object = WithImage(wiring, reveal + "/WeaponPicture");
    splash.CharacterImage = WithImage(wiring, reveal + "/CharacterPicture");
    splash.TypeWeapon = WithImage(wiring, reveal + "/WeaponEmblem");
    splash.Name = wiring.NeedText(reveal + "/NamePlate/Name", kWho);
    splash.Type = WithAnimation(wiring, reveal + "/NamePlate/TypeIcon");
    // The type icon needs two widgets; WithAnimation has checked the animation player, so the
    // image is checked separately.
    if (splash.Type->GetImage() == nullptr) Missing("an image widget", reveal + "/NamePlate/TypeIcon");
    splash.StarAnimation = WithAnimation(wiring, reveal + "/NamePlate/Stars");
    splash.BackGround = wiring.Need("WishScreen/BackGround", kWho);
    splash.TriggerZone = WithButton(wiring, "WishScreen/TapZone");

    splash.Cards = wiring.Need("WishScreen/Cards", kWho);
    splash.AnimationCards = WithAnimation(wiring, "WishScreen/Cards/CardsRow");
    splash.CloseButton = WithButton(wiring, "WishScreen/CloseCards");
    // Cleared so that the list ends with exactly kRevealCards entries, from Card0 to Card9, even
    // when wired again.
    splash.cardsInfo.clear();
    for (int j = 0; j < kRevealCards; ++j) {
        splash.cardsInfo.push_back(WireCard(wiring, "WishScreen/Cards/CardsRow/Card" + std::to_string(j)));
    }

    const DataFile table(dataDir, kRevealTableFile);
    const DataNode root = table.Root();
    root.OnlyKeys({"TypeWeaponSprite", "RarityCard"});
    // Two pictures for each weapon type: with five types the list must have ten names.
    splash.TypeWeaponSprite = Pictures(wiring, root.At("TypeWeaponSprite"), 2 * CharactersSplash::kWeaponTypes);
    splash.RarityCard = Pictures(wiring, root.At("RarityCard"), CharactersSplash::kRarityCards);
}

}  // namespace wd
