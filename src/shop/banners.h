// The banner selection. For now only what the wish roll and the wallet read:
// the selected banner kind and the current banner set. Selecting, redrawing
// and the rotation countdown are built later.
#pragma once

namespace wd {

class Banners {
public:
    // 0 and 1: the character event banners, 2: the weapon banner,
    // 3: the standard banner.
    int ButtonNumber = 0;
    // The current banner set: a row of the wish's event banner tables.
    int BannerNumber = 0;
};

}  // namespace wd
