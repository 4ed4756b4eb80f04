/*
 * Binds the history panel's texts, arrows, colours and rows to History and puts it on its first
 * page. Rows are found by number, from Row0 up to kRowsPerPage - 1, so a row's place in wishInfo
 * equals its number in the scene.
 */
#include "scene/wire_history.h"

#include <string>
#include <utility>

#include "records/history.h"
#include "scene/wiring.h"

namespace wd {

namespace {

constexpr const char* kWho = "the wish history (History)";

}  // namespace

void WireHistory(const Wiring& wiring, History& history) {
    const std::string window = std::string(kHistoryPanel) + "/Window";
    history.NumberPage = wiring.NeedText(window + "/Pager/NumberPage", kWho);
    history.TypeWish = wiring.NeedText(window + "/TypeWish", kWho);
    // Pointers to the two fields let one loop both fill and check them.
    const std::pair<Object**, const char*> arrows[] = {{&history.ArrowLeft, "ArrowLeft"},
                                                       {&history.ArrowRight, "ArrowRight"}};
    for (const auto& [arrow, name] : arrows) {
        *arrow = wiring.Need(window + "/Pager/" + name, kWho);
        if ((*arrow)->GetButton() == nullptr) {
            throw DataError("data/scene/history.json: " + std::string(kWho) + " needs a button on \"" + window +
                            "/Pager/" + name + "\"");
        }
    }

    // The legend shows each rarity in the colour its names take.
    history.Legendary = wiring.NeedText(window + "/Legend/Legendary", kWho)->color;
    history.Rare = wiring.NeedText(window + "/Legend/Rare", kWho)->color;
    history.Common = wiring.NeedText(window + "/Legend/Common", kWho)->color;

    // Emptied first, so wiring a second time does not leave old rows ahead of the new ones.
    history.wishInfo.clear();
    for (int i = 0; i < History::kRowsPerPage; ++i) {
        const std::string row = window + "/Rows/Row" + std::to_string(i);
        History::WishInfo info;
        info.WishStroka = wiring.Need(row, kWho);
        info.Type = wiring.NeedText(row + "/Type", kWho);
        info.Name = wiring.NeedText(row + "/Name", kWho);
        info.TypeWish = wiring.NeedText(row + "/TypeWish", kWho);
        history.wishInfo.push_back(info);
    }

    // Page counts from 0 and PageNumber from 1, so these two values mean the same page.
    history.Page = 0;
    history.PageNumber = 1;
}

}  // namespace wd
