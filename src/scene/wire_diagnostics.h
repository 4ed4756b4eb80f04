// Wiring of the diagnostics corner (data/scene/diagnostics.json): the memory
// display of Parameters. The demo loop (Test) has no objects of its own.
#pragma once

namespace wd {

class Parameters;
class Wiring;

// The corner: hidden in the data, shown only for --diagnostics.
inline constexpr const char* kDiagnosticsCorner = "Diagnostics";

// Sets Parameters::UsedMemory, which lies in the corner, so the corner is
// there once this returns. Throws DataError naming the object that is
// missing or has no text.
void WireDiagnostics(const Wiring& wiring, Parameters& parameters);

}  // namespace wd
