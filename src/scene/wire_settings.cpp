/*
 * Connects GameSettings to the volume slider, its text and the three check marks of the settings
 * window, without binding any events.
 */
#include "scene/wire_settings.h"

#include <string>

#include "menu/game_settings.h"
#include "scene/wiring.h"

namespace wd {

namespace {

constexpr const char* kWho = "the settings panel (GameSettings)";
const std::string kWindow = "SettingsPanel/Window";

}  // namespace

void WireGameSettings(const Wiring& wiring, GameSettings& settings) {
    Object* slider = wiring.Need(kWindow + "/VolumeSlider", kWho);
    // The slider widget is kept, not its object, so a missing one is caught here before the
    // settings could use a null pointer.
    settings.VolumeSlider = slider->GetSlider();
    if (settings.VolumeSlider == nullptr) {
        throw DataError("data/scene/panels.json: " + std::string(kWho) + " needs a slider on \"" + kWindow +
                        "/VolumeSlider\"");
    }
    settings.VolumeValue = wiring.NeedText(kWindow + "/VolumeValue", kWho);
    // The path leads to the mark inside the toggle, not to the toggle itself.
    settings.MuteCheck = wiring.Need(kWindow + "/MuteToggle/Check", kWho);
    settings.FullScreenCheck = wiring.Need(kWindow + "/FullScreenToggle/Check", kWho);
    settings.SkipAnimationCheck = wiring.Need(kWindow + "/SkipAnimationToggle/Check", kWho);
}

}  // namespace wd
