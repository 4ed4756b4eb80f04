/*
 * Records wish results in three lists and draws one of them on the history panel, a page at a
 * time. The caller fills Name, TypeWeapon and starCount, then UpdateHistory copies them into a
 * Record at the front of a list. OpenHistory reads a list back from position Page, and Button
 * moves Page before calling OpenHistory again. Writing and drawing both pick the list by the
 * banner selected at that moment, so the wished banner must still be selected when its result is
 * recorded.
 */
#include "records/history.h"

#include <optional>

#include "platform/automation.h"
#include "shop/banners.h"
#include "wish/banner_kind.h"

namespace wd {

namespace {

template <typename List>
void PutOnTop(List& list, const History::Record& record) {
    typename List::value_type entry;
    // The three entry types add no fields to Record, so assigning through the base reference fills
    // the whole entry.
    static_cast<History::Record&>(entry) = record;
    list.insert(list.begin(), entry);
    // Each call adds one entry, so one removal is enough: at 91 entries, index 90 is the last and
    // oldest.
    if (list.size() > History::kMaxRecords) list.erase(list.begin() + History::kMaxRecords);
}

template <typename List>
Json ListJson(const List& list) {
    Json rows = Json::array();
    for (const History::Record& record : list) {
        rows.push_back({{"name", record.name},
                        {"TypeWeapon", record.TypeWeapon},
                        {"WishType", record.WishType},
                        {"ThreeStar", record.ThreeStar},
                        {"FourStar", record.FourStar},
                        {"FiveStar", record.FiveStar}});
    }
    return rows;
}

// The setter runs after this function has returned, so it holds its own copy of field; color stays
// a reference to the member, which must outlive the registration.
void ColorField(Automation& console, const std::string& field, Color& color) {
    console.Field(
        "History", field, [&color] { return Json(color.ToHex()); },
        [&color, field](const Json& value) {
            // Testing is_string first sends a number or null to the same error as an unreadable
            // colour, instead of letting get throw its own exception.
            const std::optional<Color> parsed =
                value.is_string() ? ParseColor(value.get<std::string>()) : std::nullopt;
            if (!parsed) {
                throw AutomationError("History." + field + " takes a colour such as \"#F2C05C\", not " +
                                      value.dump());
            }
            color = *parsed;
        });
}

}  // namespace

int History::SelectedKind() const { return banners->ButtonNumber; }

std::size_t History::Length(int kind) const {
    if (IsCharacterBanner(kind)) return droppedCharacters.size();
    if (kind == kWeaponBanner) return droppedEventsWeapon.size();
    return droppedStandart.size();
}

// The position is not checked here and must be below Length(kind). Both functions test the kind in
// the same order, so they mean the same list.
const History::Record& History::At(int kind, std::size_t position) const {
    if (IsCharacterBanner(kind)) return droppedCharacters[position];
    if (kind == kWeaponBanner) return droppedEventsWeapon[position];
    return droppedStandart[position];
}

const std::string& History::WishNameOf(int kind) const {
    if (IsCharacterBanner(kind)) return Wish[kCharacterWish];
    if (kind == kWeaponBanner) return Wish[kWeaponWish];
    return Wish[kStandardWish];
}

void History::UpdateHistory() {
    // Read once, so the kind of wish written in the record and the list that receives it cannot
    // disagree.
    const int kind = SelectedKind();
    Record record;
    record.name = Name;
    record.TypeWeapon = TypeWeapon;
    record.WishType = WishNameOf(kind);
    record.FiveStar = starCount == 5;
    record.FourStar = starCount == 4;
    record.ThreeStar = starCount == 3;

    if (IsCharacterBanner(kind)) {
        PutOnTop(droppedCharacters, record);
    } else if (kind == kWeaponBanner) {
        PutOnTop(droppedEventsWeapon, record);
    } else {
        PutOnTop(droppedStandart, record);
    }
}

void History::OpenHistory() {
    NumberPage->text = std::to_string(PageNumber);

    // A kind the console set outside the table leaves the panel as it was.
    const int kind = SelectedKind();
    if (!IsBannerKind(kind)) return;
    TypeWish->text = WishNameOf(kind);

    const std::size_t length = Length(kind);
    ArrowLeft->GetButton()->interactable = Page > 0;
    // Enabled when a record lies beyond this page: with 13 records, Page 6 gives 12 < 13 and Page
    // 12 gives 18, which disables it. The wider type keeps a very large Page from overflowing the
    // sum.
    ArrowRight->GetButton()->interactable =
        static_cast<long long>(Page) + kRowsPerPage < static_cast<long long>(length);
    for (std::size_t i = 0; i < wishInfo.size(); ++i) {
        const WishInfo& row = wishInfo[i];
        const long position = static_cast<long>(Page) + static_cast<long>(i);
        // With 8 records and Page 6, the first two rows show positions 6 and 7 and the later ones
        // are hidden. The console can set Page, so a negative position is caught too.
        if (position < 0 || static_cast<std::size_t>(position) >= length) {
            row.WishStroka->SetActive(false);
            continue;
        }
        const Record& record = At(kind, static_cast<std::size_t>(position));
        row.WishStroka->SetActive(true);
        if (record.ThreeStar) row.Name->color = Common;
        if (record.FourStar) row.Name->color = Rare;
        if (record.FiveStar) row.Name->color = Legendary;
        row.Name->text = record.name;
        row.Type->text = record.TypeWeapon;
        row.TypeWish->text = record.WishType;
    }
}

void History::Button(const std::string& type) {
    if (type == "Left" && Page > 0) {
        Page -= kRowsPerPage;
        PageNumber -= 1;
        OpenHistory();
        return;
    }
    // The same test that enables the right arrow, repeated because the console can call Button
    // whatever state the arrow is in.
    if (type == "Right" &&
        static_cast<long long>(Page) + kRowsPerPage < static_cast<long long>(Length(SelectedKind()))) {
        Page += kRowsPerPage;
        PageNumber += 1;
    }
    // An unknown type, or an arrow with nowhere to go, still redraws the current page.
    OpenHistory();
}

void History::Register(Automation& console) {
    const std::string name = "History";
    console.IntField(name, "Page", Page);
    console.StringField(name, "Name", Name);
    console.StringField(name, "TypeWeapon", TypeWeapon);
    console.Field(name, "Wish", [this] { return Json(Wish); });
    console.IntField(name, "starCount", starCount);
    console.IntField(name, "PageNumber", PageNumber);
    ColorField(console, "Legendary", Legendary);
    ColorField(console, "Rare", Rare);
    ColorField(console, "Common", Common);
    console.Reference(name, "banners", banners, "Banners");
    console.Reference(name, "wish", wish, "Wish");
    console.Reference(name, "charactersSplash", charactersSplash, "CharactersSplash");
    console.Field(name, "droppedEventsWeapon", [this] { return ListJson(droppedEventsWeapon); });
    console.Field(name, "droppedCharacters", [this] { return ListJson(droppedCharacters); });
    console.Field(name, "droppedStandart", [this] { return ListJson(droppedStandart); });
    console.Op(name, "UpdateHistory", [this](const std::vector<std::string>&) { UpdateHistory(); });
    console.Op(name, "OpenHistory", [this](const std::vector<std::string>&) { OpenHistory(); });
    console.Op(name, "Button", [this](const std::vector<std::string>& args) {
        Button(args.empty() ? std::string() : args[0]);
    });
}

}  // namespace wd
