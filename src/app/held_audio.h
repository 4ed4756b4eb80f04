// Sound asked for before the thread that asks may reach SDL. The scene is
// started on a thread of its own while the window opens SDL's video on the
// main thread, and SDL's shared state (its hints, which loading a sound
// reads and opening the video writes) is not safe from two threads at once.
// Held, the sounds are only noted; Release() plays them on the device, in
// the order asked, and from then on every call goes straight through.
#pragma once

#include <map>
#include <vector>

#include "platform/media.h"

namespace wd {

class HeldAudio final : public AudioDevice {
public:
    // `device` is not owned and must outlive this.
    explicit HeldAudio(AudioDevice& device) : device_(device) {}

    int Play(const SoundClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    // Plays what was asked for while held (less what was stopped since) on
    // the calling thread. Once only; later calls change nothing.
    void Release();
    bool Held() const { return held_; }

private:
    struct HeldVoice {
        const SoundClip* clip;
        float volume;
        bool loop;
        bool stopped = false;
    };
    // A voice asked for while held has an id of its own, below zero (the
    // device's are above): it stands for the device's voice once played.
    HeldVoice* Find(int voice);
    int DeviceVoice(int voice) const;

    AudioDevice& device_;
    bool held_ = true;
    std::vector<HeldVoice> heldVoices_;  // voice -1, -2, ...
    std::map<int, int> played_;           // a held voice: the device's voice it became
};

}  // namespace wd
