#include "records/history.h"

#include <optional>

#include "shop/banners.h"

namespace wd {

namespace {

// Banner kinds (Banners::ButtonNumber).
constexpr int kFirstCharacterBanner = 0;
constexpr int kSecondCharacterBanner = 1;
constexpr int kWeaponBanner = 2;
constexpr int kStandardBanner = 3;

bool IsCharacterBanner(int kind) {
    return kind == kFirstCharacterBanner || kind == kSecondCharacterBanner;
}

template <typename List>
void PutOnTop(List& list, const History::Record& record) {
    typename List::value_type entry;
    static_cast<History::Record&>(entry) = record;
    list.insert(list.begin(), entry);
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

void ColorField(Automation& console, const std::string& field, Color& color) {
    console.Field(
        "History", field, [&color] { return Json(color.ToHex()); },
        [&color, field](const Json& value) {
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

int History::SelectedKind() const { return banners != nullptr ? banners->ButtonNumber : 0; }

std::size_t History::Length(int kind) const {
    if (IsCharacterBanner(kind)) return droppedCharacters.size();
    if (kind == kWeaponBanner) return droppedEventsWeapon.size();
    return droppedStandart.size();
}

const History::Record& History::At(int kind, std::size_t position) const {
    if (IsCharacterBanner(kind)) return droppedCharacters[position];
    if (kind == kWeaponBanner) return droppedEventsWeapon[position];
    return droppedStandart[position];
}

std::string History::WishName(std::size_t index) const {
    // The language files give all three names; a scene without them shows
    // no name rather than failing.
    return index < Wish.size() ? Wish[index] : std::string();
}

void History::ShowRow(const WishInfo& row, bool shown) const {
    if (row.WishStroka != nullptr) row.WishStroka->SetActive(shown);
}

void History::UpdateHistory() {
    const int kind = SelectedKind();
    Record record;
    record.name = Name;
    record.TypeWeapon = TypeWeapon;
    if (IsCharacterBanner(kind)) {
        record.WishType = WishName(kCharacterWish);
    } else if (kind == kWeaponBanner) {
        record.WishType = WishName(kWeaponWish);
    } else {
        record.WishType = WishName(kStandardWish);
    }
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
    if (NumberPage != nullptr) NumberPage->text = std::to_string(PageNumber);

    const int kind = SelectedKind();
    std::size_t wishName = kStandardWish;
    if (IsCharacterBanner(kind)) {
        wishName = kCharacterWish;
    } else if (kind == kWeaponBanner) {
        wishName = kWeaponWish;
    } else if (kind != kStandardBanner) {
        return;
    }
    if (TypeWish != nullptr) TypeWish->text = WishName(wishName);

    const std::size_t length = Length(kind);
    if (length == 0) {
        for (const WishInfo& row : wishInfo) ShowRow(row, false);
        return;
    }
    for (std::size_t i = 0; i < wishInfo.size(); ++i) {
        const WishInfo& row = wishInfo[i];
        const long position = static_cast<long>(Page) + static_cast<long>(i);
        if (position < 0 || static_cast<std::size_t>(position) >= length) {
            ShowRow(row, false);
            continue;
        }
        const Record& record = At(kind, static_cast<std::size_t>(position));
        ShowRow(row, true);
        if (row.Name != nullptr) {
            if (record.ThreeStar) row.Name->color = Common;
            if (record.FourStar) row.Name->color = Rare;
            if (record.FiveStar) row.Name->color = Legendary;
            row.Name->text = record.name;
        }
        if (row.Type != nullptr) row.Type->text = record.TypeWeapon;
        if (row.TypeWish != nullptr) row.TypeWish->text = record.WishType;
    }
}

void History::Button(const std::string& type) {
    if (type == "Left" && Page > 0) {
        Page -= kRowsPerPage;
        PageNumber -= 1;
        OpenHistory();
        return;
    }
    if (type == "Right" &&
        static_cast<long long>(Page) + kRowsPerPage < static_cast<long long>(Length(SelectedKind()))) {
        Page += kRowsPerPage;
        PageNumber += 1;
    }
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
