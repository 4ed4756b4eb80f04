// Sound through SDL2_mixer: one mixer channel per playing voice, clips
// loaded the first time they are played and kept.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/media.h"

namespace wd {

class MixerAudio final : public AudioDevice {
public:
    // Opens the sound card (whatever SDL_AUDIODRIVER picks). Null, with
    // `error` set, when there is none.
    static std::unique_ptr<MixerAudio> Open(std::string& error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    int Play(const SoundClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    // Silences every voice (the scene is being rebuilt or the game closes).
    void StopAll();

private:
    MixerAudio() = default;
    Mix_Chunk* Chunk(const SoundClip& clip);
    int FreeChannel();
    int ChannelOf(int voice) const;  // -1 when the voice has ended or lost its channel

    std::map<std::string, Mix_Chunk*> chunks_;  // null: failed to load
    std::vector<int> channelVoice_;             // the voice each channel plays last
    int nextVoice_ = 1;
};

// Opens the sound card, or says in one line why the game stays silent and
// hands back null (the caller then uses SilentAudio).
std::unique_ptr<AudioDevice> OpenSoundCard();

}  // namespace wd
