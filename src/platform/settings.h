// The player's settings of this machine: sound volume and mute, full screen
// and "always skip the wish animation". They live in a small file of their
// own under the desktop's configuration folder, never in the saved progress,
// so clearing the progress or importing a backup leaves them alone.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/media.h"

namespace wd {

struct SettingsValues {
    int volume = 100;  // 0 to 100, in per cent of each sound's own volume
    bool muted = false;
    bool fullScreen = false;
    bool skipWishAnimation = false;

    bool operator==(const SettingsValues&) const = default;
};

class PlayerSettings {
public:
    static constexpr int kMaxVolume = 100;

    // Defaults, kept in memory only (tests and headless runs).
    PlayerSettings() = default;
    // Reads `file`. A missing file gives the defaults; a damaged one gives
    // the defaults too and leaves the file as it is until a setting changes
    // (then it is kept beside the new one as FILE.damaged), with the reason
    // waiting in TakeProblem().
    static std::unique_ptr<PlayerSettings> Open(const std::string& file);

    const SettingsValues& Values() const { return values_; }
    // What the sounds are multiplied by: 0 when muted.
    float MasterVolume() const;

    // Each setter writes the file at once when the value changes, then tells
    // the watchers; an unchanged value does neither. The volume is clamped.
    void SetVolume(int volume);
    void SetMuted(bool muted);
    void SetFullScreen(bool fullScreen);
    void SetSkipWishAnimation(bool skip);

    // Watchers are called after every change; Watch returns the id to
    // Unwatch with (a scene that is rebuilt lets go of its own).
    int Watch(std::function<void()> onChange);
    void Unwatch(int id);

    // A problem with the file not yet reported (it was damaged, or it could
    // not be written), once; empty when there is none.
    std::string TakeProblem();
    const std::string& File() const { return file_; }

private:
    void Change(SettingsValues next);
    void Write();

    SettingsValues values_;
    std::string file_;       // empty: memory only
    bool damaged_ = false;   // the file on disk could not be read
    std::string problem_;
    std::map<int, std::function<void()>> watchers_;
    int nextWatcher_ = 1;
};

// The settings file's text for `values`, and `values` read back from such a
// text (false, with the reason in `error`, when the text is not one).
std::string SettingsText(const SettingsValues& values);
bool ReadSettingsText(const std::string& text, SettingsValues& values, std::string& error);

// $XDG_CONFIG_HOME/wishes-dishes, falling back to ~/.config/wishes-dishes.
std::string DefaultSettingsDir();
// The settings file in a folder: DIR/settings.json.
std::string SettingsFileIn(const std::string& dir);

// Sound through another device, every voice multiplied by one master volume
// that may change while the voices play.
class MasteredAudio final : public AudioDevice {
public:
    explicit MasteredAudio(AudioDevice& device) : device_(device) {}

    void SetMaster(float master);
    float Master() const { return master_; }

    int Play(const SoundClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

private:
    AudioDevice& device_;
    float master_ = 1.0f;
    std::map<int, float> voices_;  // each voice's own volume, while it may play
};

}  // namespace wd
