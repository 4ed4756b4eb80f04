// Media the scene loads from data/: pictures and sound clips. The engine
// layer only knows their names and sizes; the front-end loads the pixels and
// samples when they are first needed.
#pragma once

#include <string>

namespace wd {

struct Picture {
    std::string name;  // e.g. "ui/button_gold"
    std::string file;  // absolute path of the PNG
    int width = 0;     // pixel size, read from the file header
    int height = 0;
};

struct SoundClip {
    std::string name;  // e.g. "sfx/wish_click"
    std::string file;  // absolute path of the WAV
    double seconds = 0.0;
};

// Where sound goes. The front-end supplies one backed by the sound card; tests
// and headless runs use SilentAudio.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts a voice and returns its id (0 when nothing could be played).
    virtual int Play(const SoundClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
};

// Plays nothing, but remembers what it was asked to play.
class SilentAudio final : public AudioDevice {
public:
    int Play(const SoundClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int, float) override {}
    bool IsPlaying(int voice) const override;

    int PlayCount() const { return plays_; }
    const std::string& LastClip() const { return last_; }

private:
    int plays_ = 0;
    int loopingVoice_ = 0;
    std::string last_;
};

}  // namespace wd
