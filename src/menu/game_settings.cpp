/*
 * Passes the panel's input to the engine's settings and draws the widgets from them, keeping no
 * copy of a value here. The handlers change a setting without touching a widget; the watch set up
 * in SceneCreated then calls Refresh, so console and window changes take the same path. The
 * widgets must be linked before SceneCreated, which uses them at once.
 */
#include "menu/game_settings.h"

#include <cmath>

#include "platform/engine.h"

namespace wd {

GameSettings::GameSettings(Engine& engine) : engine_(engine) {}

GameSettings::~GameSettings() {
    // The watch's callback holds this object, so it has to end first. Zero means SceneCreated
    // never registered one.
    if (watch_ != 0) engine_.Settings().Unwatch(watch_);
}

void GameSettings::SceneCreated() {
    // Dragging the slider sets the volume; showing a new volume moves the
    // slider, which then sets the same value again and changes nothing.
    VolumeSlider->onValueChanged.push_back(
        [this](float value) { SetVolume(static_cast<int>(std::lround(value))); });
    watch_ = engine_.Settings().Watch([this] { Refresh(); });
    Refresh();
}

// Each flip writes the opposite of the stored value: with muted false, "Mute" stores true and
// Refresh then shows the check mark.
void GameSettings::ButtonClick(const std::string& type) {
    PlayerSettings& settings = engine_.Settings();
    const SettingsValues& now = settings.Values();
    if (type == "Mute") {
        settings.SetMuted(!now.muted);
    } else if (type == "FullScreen") {
        settings.SetFullScreen(!now.fullScreen);
    } else if (type == "SkipAnimation") {
        settings.SetSkipWishAnimation(!now.skipWishAnimation);
    }
}

void GameSettings::SetVolume(int volume) { engine_.Settings().SetVolume(volume); }

void GameSettings::Refresh() {
    const SettingsValues& now = engine_.Settings().Values();
    VolumeSlider->SetValue(static_cast<float>(now.volume));
    VolumeValue->text = std::to_string(now.volume) + " %";
    MuteCheck->SetActive(now.muted);
    FullScreenCheck->SetActive(now.fullScreen);
    SkipAnimationCheck->SetActive(now.skipWishAnimation);
}

namespace {

// Strict on purpose of type: 1 or "true" is refused with an error naming the field, not converted.
bool BoolValue(const std::string& field, const Json& value) {
    if (!value.is_boolean()) throw AutomationError("field \"GameSettings." + field + "\" takes true or false");
    return value.get<bool>();
}

}  // namespace

void GameSettings::Register(Automation& console) {
    const std::string name = "GameSettings";
    // The accessors below capture the engine's settings object through this reference, so they
    // stay valid after Register returns for as long as the engine lives.
    PlayerSettings& settings = engine_.Settings();
    console.Field(
        name, "Volume", [&settings] { return Json(settings.Values().volume); },
        [&settings](const Json& value) {
            // The type is tested first, so the range tests read only whole numbers; 70.0 and "70"
            // are refused. Comparing as long long before narrowing to int keeps 5000000000 from
            // wrapping into the range.
            if (!value.is_number_integer() || value.get<long long>() < 0 ||
                value.get<long long>() > PlayerSettings::kMaxVolume) {
                throw AutomationError("field \"GameSettings.Volume\" takes a whole number from 0 to 100");
            }
            settings.SetVolume(value.get<int>());
        });
    console.Field(
        name, "Muted", [&settings] { return Json(settings.Values().muted); },
        [&settings](const Json& value) { settings.SetMuted(BoolValue("Muted", value)); });
    console.Field(
        name, "FullScreen", [&settings] { return Json(settings.Values().fullScreen); },
        [&settings](const Json& value) { settings.SetFullScreen(BoolValue("FullScreen", value)); });
    console.Field(
        name, "SkipWishAnimation", [&settings] { return Json(settings.Values().skipWishAnimation); },
        [&settings](const Json& value) { settings.SetSkipWishAnimation(BoolValue("SkipWishAnimation", value)); });
    console.Field(name, "MasterVolume",
                  [this] { return Json(Automation::ShortestDecimal(engine_.Settings().MasterVolume())); });
    // A missing argument becomes an empty command, which matches no setting.
    console.Op(name, "ButtonClick", [this](const std::vector<std::string>& args) {
        ButtonClick(args.empty() ? std::string() : args[0]);
    });
    console.Op(name, "SetVolume", [this](const std::vector<std::string>& args) {
        SetVolume(Automation::IntArg(args, 0, "a volume from 0 to 100"));
    });
}

}  // namespace wd
