// The wish shop. For now only the two wish pictures that the wallet and the
// banner selection show; buying wishes is built later.
#pragma once

#include "platform/media.h"

namespace wd {

class ShopWish {
public:
    const Picture* StandartWish = nullptr;  // the standard wish
    const Picture* EventWish = nullptr;     // the event wish
};

}  // namespace wd
