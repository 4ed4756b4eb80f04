// The player's own settings in the settings panel: the sound volume, mute,
// full screen and "always skip the wish animation". They are kept by the
// engine's PlayerSettings (a file of this machine, not the saved progress);
// this controller only shows them and changes them, and follows changes made
// elsewhere (the full-screen key of the window).
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/widgets.h"

namespace wd {

class Automation;
class Engine;

class GameSettings {
public:
    explicit GameSettings(Engine& engine);
    ~GameSettings();
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

    Slider* VolumeSlider = nullptr;  // 0 to 100, whole numbers
    Text* VolumeValue = nullptr;     // "70 %"
    // Each toggle's check mark, shown while its setting is on.
    Object* MuteCheck = nullptr;
    Object* FullScreenCheck = nullptr;
    Object* SkipAnimationCheck = nullptr;

    // Starts following the settings and shows them; after wiring.
    void SceneCreated();
    // "Mute", "FullScreen", "SkipAnimation" flip that setting; anything else
    // does nothing.
    void ButtonClick(const std::string& type);
    void SetVolume(int volume);
    // Shows the settings as they are now.
    void Refresh();

    // Fields Volume, Muted, FullScreen, SkipWishAnimation (settable);
    // operations ButtonClick, SetVolume.
    void Register(Automation& console);

private:
    Engine& engine_;
    int watch_ = 0;
};

}  // namespace wd
