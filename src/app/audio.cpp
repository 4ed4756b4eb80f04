/*
 * Plays sound clips through SDL2_mixer and hands out voice numbers that callers use to stop, query
 * or re-volume a sound. Play loads or reuses a chunk, finds an idle channel and records the new
 * voice in channelVoice_; the later calls look the voice up there. Voice numbers grow from 1 and 0
 * means nothing was played, so an old number cannot reach a newer sound on the same channel. The
 * chunks belong to chunks_ until the destructor frees them.
 */
#include "app/audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace wd {

namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;

// Sound libraries below SDL print their own complaints when there is no
// sound card; the game says it once, in its own words, instead. Holds the
// standard error stream shut while it lives.
class QuietStderr {
public:
    // Flushing first sends text already buffered to the real stream. The redirection works on the
    // descriptor, so it covers C libraries too, and every thread of the process.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string& error) {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The 2 asks for stereo output, not for mixing channels. If this fails no object exists whose
    // destructor could undo SDL_InitSubSystem, so it is undone here.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    audio->channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    return audio;
}

MixerAudio::~MixerAudio() {
    // Voices stop before their chunks are freed, and the mixer closes before the SDL subsystem
    // under it.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::Play(const SoundClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    const int channel = FreeChannel();
    if (channel < 0) return 0;
    // A mixer channel keeps the volume of its last sound, so it is set for each new one, before
    // the first sample plays.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    const int voice = nextVoice_++;
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void MixerAudio::Stop(int voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudio::SetVolume(int voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

bool MixerAudio::IsPlaying(int voice) const { return ChannelOf(voice) >= 0; }

void MixerAudio::StopAll() { Mix_HaltChannel(-1); }

Mix_Chunk* MixerAudio::Chunk(const SoundClip& clip) {
    if (const auto found = chunks_.find(clip.file); found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
    if (!chunk)
        std::cerr << "wishes-dishes: sound \"" << clip.name << "\" cannot be played: " << Mix_GetError()
                  << "\n";
    // A failed load is stored as null too, so a broken file is tried and reported once, not at
    // every Play.
    chunks_[clip.file] = chunk;
    return chunk;
}

int MixerAudio::FreeChannel() {
    const int count = static_cast<int>(channelVoice_.size());
    for (int channel = 0; channel < count; ++channel) {
        if (!Mix_Playing(channel)) return channel;
    }
    // Every channel is busy: twice as many, up to a limit.
    if (count >= kMostChannels) return -1;
    // Growth goes 16, 32, 64, 128, 256. The old count is also the index of the first new channel,
    // so it is returned.
    const int grown = Mix_AllocateChannels(std::min(kMostChannels, count * 2));
    channelVoice_.resize(static_cast<std::size_t>(grown), 0);
    return grown > count ? count : -1;
}

int MixerAudio::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (std::size_t channel = 0; channel < channelVoice_.size(); ++channel) {
        if (channelVoice_[channel] == voice) {
            return Mix_Playing(static_cast<int>(channel)) ? static_cast<int>(channel) : -1;
        }
    }
    return -1;
}

std::unique_ptr<AudioDevice> OpenSoundCard() {
    std::string error;
    std::unique_ptr<MixerAudio> audio = MixerAudio::Open(error);
    if (!audio) std::cerr << "wishes-dishes: playing without sound (" << error << ")\n";
    return audio;
}

}  // namespace wd
