/*
 * Keeps the player's settings in memory and in a JSON file, and scales sounds by a master volume.
 * Open starts from defaults and replaces them only when the whole file is valid. Each setter edits
 * a copy and hands it to Change, which stores it, writes the file and then tells the watchers.
 * Problems met on the way are kept as text until TakeProblem collects them. MasteredAudio
 * remembers the volume asked for each voice, so a new master value can be applied to sounds
 * already playing.
 */
#include "platform/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace wd {

namespace {

namespace fs = std::filesystem;

// A settings file is a few lines; anything far larger is not one.
constexpr std::uintmax_t kLargestSettingsFile = 64u * 1024u;

const char* const kVolume = "volume";
const char* const kMuted = "muted";
const char* const kFullScreen = "fullScreen";
const char* const kSkipWishAnimation = "skipWishAnimation";

bool ReadBool(const nlohmann::json& object, const char* key, bool& value, std::string& error) {
    const auto found = object.find(key);
    if (found == object.end()) return true;  // an older file: the default
    if (!found->is_boolean()) {
        error = std::string("\"") + key + "\" should be true or false";
        return false;
    }
    value = found->get<bool>();
    return true;
}

}  // namespace

std::string SettingsText(const SettingsValues& values) {
    nlohmann::ordered_json json;
    json[kVolume] = values.volume;
    json[kMuted] = values.muted;
    json[kFullScreen] = values.fullScreen;
    json[kSkipWishAnimation] = values.skipWishAnimation;
    return json.dump(2) + "\n";
}

bool ReadSettingsText(const std::string& text, SettingsValues& values, std::string& error) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "it is not JSON";
        return false;
    }
    if (!json.is_object()) {
        error = "it is not a JSON object";
        return false;
    }
    // Filled separately and copied out only at the end, so a bad value halfway through leaves the
    // caller's settings untouched. Unknown keys are ignored.
    SettingsValues read;
    if (const auto volume = json.find(kVolume); volume != json.end()) {
        // A number written as 50.0 is a float to the JSON library and is refused, as are -1 and
        // text.
        if (!volume->is_number_integer() || volume->get<long long>() < 0 ||
            volume->get<long long>() > PlayerSettings::kMaxVolume) {
            error = "\"volume\" should be a whole number from 0 to 100";
            return false;
        }
        read.volume = volume->get<int>();
    }
    if (!ReadBool(json, kMuted, read.muted, error) || !ReadBool(json, kFullScreen, read.fullScreen, error) ||
        !ReadBool(json, kSkipWishAnimation, read.skipWishAnimation, error)) {
        return false;
    }
    values = read;
    return true;
}

std::unique_ptr<PlayerSettings> PlayerSettings::Open(const std::string& file) {
    auto settings = std::make_unique<PlayerSettings>();
    settings->file_ = file;
    std::error_code error;
    if (!fs::exists(file, error)) return settings;
    std::string reason;
    if (!fs::is_regular_file(file, error)) {
        reason = "it is not a file";
    } else if (fs::file_size(file, error) > kLargestSettingsFile) {
        // file_size returns the largest possible value when it fails, so a file whose size cannot
        // be read ends up here too.
        reason = "it is far too large to be a settings file";
    } else {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // This tests the file stream, not the string stream: an empty file passes, and is then
        // reported as not being JSON.
        if (!in) {
            reason = "it cannot be read";
        } else {
            ReadSettingsText(text.str(), settings->values_, reason);
        }
    }
    if (!reason.empty()) {
        settings->values_ = SettingsValues{};
        settings->damaged_ = true;
        settings->problem_ = "the settings file " + file + " is damaged (" + reason +
                             "): the default settings are used, and the file is kept as " + file +
                             ".damaged when a setting is changed";
    }
    return settings;
}

float PlayerSettings::MasterVolume() const {
    // Muting leaves the stored volume alone, so unmuting brings back the earlier level.
    return values_.muted ? 0.0f : static_cast<float>(values_.volume) / static_cast<float>(kMaxVolume);
}

void PlayerSettings::SetVolume(int volume) {
    SettingsValues next = values_;
    next.volume = std::clamp(volume, 0, kMaxVolume);
    Change(next);
}

void PlayerSettings::SetMuted(bool muted) {
    SettingsValues next = values_;
    next.muted = muted;
    Change(next);
}

void PlayerSettings::SetFullScreen(bool fullScreen) {
    SettingsValues next = values_;
    next.fullScreen = fullScreen;
    Change(next);
}

void PlayerSettings::SetSkipWishAnimation(bool skip) {
    SettingsValues next = values_;
    next.skipWishAnimation = skip;
    Change(next);
}

// Setting a value that is already held neither writes the file nor calls a watcher. The new values
// are stored before the write, so they stay in force for this run even when the write fails.
void PlayerSettings::Change(SettingsValues next) {
    if (next == values_) return;
    values_ = next;
    Write();
    // A copy: a watcher may unwatch while it is told.
    const auto watchers = watchers_;
    // Because this walks the copy, a watcher removed by an earlier one in the same round is still
    // called once more.
    for (const auto& [id, onChange] : watchers) {
        if (onChange) onChange();
    }
}

void PlayerSettings::Write() {
    if (file_.empty()) return;
    std::error_code error;
    const fs::path target(file_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    if (damaged_) {
        // The player may want to look at what was there; it is never simply lost.
        fs::rename(target, target.string() + ".damaged", error);
        // Cleared after the first write, or the next change would move the new file over the
        // damaged one that was kept.
        damaged_ = false;
    }
    // Written beside the file first, so a failed write leaves the old one whole.
    const fs::path partial = target.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << SettingsText(values_);
        // Closing flushes what is still buffered, so a full disk may only show up here; the stream
        // is tested afterwards for that reason.
        out.close();
        if (!out) {
            fs::remove(partial, error);
            problem_ = "cannot write the settings file " + file_ + ": the change holds until the game closes";
            return;
        }
    }
    // The rename puts the finished file in place of the old one in a single step, so a reader sees
    // either the old or the new text.
    fs::rename(partial, target, error);
    if (error) {
        fs::remove(partial, error);
        problem_ = "cannot write the settings file " + file_ + ": the change holds until the game closes";
    }
}

int PlayerSettings::Watch(std::function<void()> onChange) {
    const int id = nextWatcher_++;
    watchers_[id] = std::move(onChange);
    return id;
}

void PlayerSettings::Unwatch(int id) { watchers_.erase(id); }

std::string PlayerSettings::TakeProblem() {
    std::string problem;
    // The swap leaves the stored text empty, so each problem is handed out once.
    problem.swap(problem_);
    return problem;
}

std::string DefaultSettingsDir() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as it would depend on the folder the game was started
    // from.
    if (configHome != nullptr && configHome[0] == '/') return (fs::path(configHome) / "wishes-dishes").string();
    std::string home;
    if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment != nullptr) home = fromEnvironment;
    if (home.empty()) {
        // Without a usable HOME, the user database supplies the home folder.
        if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
            home = user->pw_dir;
        }
    }
    if (home.empty()) return "wishes-dishes-settings";
    return (fs::path(home) / ".config" / "wishes-dishes").string();
}

std::string SettingsFileIn(const std::string& dir) { return (fs::path(dir) / "settings.json").string(); }

void MasteredAudio::SetMaster(float master) {
    master_ = std::clamp(master, 0.0f, 1.0f);
    // Scaling starts from the remembered volume, not the last scaled one, so nothing is lost on
    // the way down: a voice asked for at 0.5 plays at 0.2 under a master of 0.4, and at 0.5 again
    // when the master returns to 1.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!device_.IsPlaying(it->first)) {
            it = voices_.erase(it);
        } else {
            device_.SetVolume(it->first, it->second * master_);
            ++it;
        }
    }
}

int MasteredAudio::Play(const SoundClip& clip, float volume, bool loop) {
    const int voice = device_.Play(clip, volume * master_, loop);
    // The volume is remembered before scaling, and a result of 0 is not tracked as a voice.
    if (voice != 0) voices_[voice] = volume;
    // Voices that have ended are forgotten as new ones start.
    if (voices_.size() > 64) {
        // The sweep drops ended voices only, so the map can stay above 64 while that many are
        // playing.
        for (auto it = voices_.begin(); it != voices_.end();) {
            it = device_.IsPlaying(it->first) ? std::next(it) : voices_.erase(it);
        }
    }
    return voice;
}

void MasteredAudio::Stop(int voice) {
    voices_.erase(voice);
    device_.Stop(voice);
}

void MasteredAudio::SetVolume(int voice, float volume) {
    // A voice not in the map still has its volume passed to the device, but a later SetMaster will
    // not adjust it.
    if (auto it = voices_.find(voice); it != voices_.end()) it->second = volume;
    device_.SetVolume(voice, volume * master_);
}

bool MasteredAudio::IsPlaying(int voice) const { return device_.IsPlaying(voice); }

}  // namespace wd
