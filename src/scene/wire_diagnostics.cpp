/*
 * Looks up the memory display's text under the diagnostics corner and stores it in Parameters for
 * later use.
 */
#include "scene/wire_diagnostics.h"

#include <string>

#include "menu/parameters.h"
#include "scene/wiring.h"

namespace wd {

namespace {

constexpr const char* kWho = "the memory display (Parameters)";

}  // namespace

void WireDiagnostics(const Wiring& wiring, Parameters& parameters) {
    parameters.UsedMemory = wiring.NeedText(std::string(kDiagnosticsCorner) + "/UsedMemory", kWho);
}

}  // namespace wd
