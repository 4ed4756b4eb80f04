// Wiring of the wallet (MyMoney): its widgets on the top bar and the wish
// buttons, and what a new player starts with (data/tables/wallet.json):
//
//   {"Aurelites": 16000, "StandartGacha": 20, "EventGacha": 20}
#pragma once

#include <string>

namespace wd {

class MyMoney;
class Wiring;

inline constexpr const char* kWalletFile = "tables/wallet.json";

// Throws DataError naming the object or the entry that is missing or
// malformed.
void WireWallet(const Wiring& wiring, const std::string& dataDir, MyMoney& myMoney);

}  // namespace wd
