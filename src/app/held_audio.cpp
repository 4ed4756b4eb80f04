/*
 * Notes playback requests in a list whose positions double as negative voice ids, and after
 * Release() translates those ids to device voices through played_. A stopped entry is flagged, not
 * erased, because erasing it would shift the ids of later ones.
 */
#include "app/held_audio.h"

namespace wd {

HeldAudio::HeldVoice* HeldAudio::Find(int voice) {
    // With two entries noted, -2 passes and maps to index 1, while -3 gives null.
    if (voice >= 0 || -voice > static_cast<int>(heldVoices_.size())) return nullptr;
    return &heldVoices_[static_cast<std::size_t>(-voice - 1)];
}

int HeldAudio::DeviceVoice(int voice) const {
    if (voice >= 0) return voice;
    const auto found = played_.find(voice);
    // Zero means no device voice: the entry was stopped while held, or the device returned 0 for
    // it.
    return found != played_.end() ? found->second : 0;
}

int HeldAudio::Play(const SoundClip& clip, float volume, bool loop) {
    if (!held_) return device_.Play(clip, volume, loop);
    // Only the clip's address is kept, so the clip must outlive the wait until Release().
    heldVoices_.push_back({&clip, volume, loop});
    return -static_cast<int>(heldVoices_.size());
}

void HeldAudio::Stop(int voice) {
    if (held_) {
        if (HeldVoice* waiting = Find(voice)) waiting->stopped = true;
        return;
    }
    if (const int played = DeviceVoice(voice); played != 0) device_.Stop(played);
}

void HeldAudio::SetVolume(int voice, float volume) {
    if (held_) {
        if (HeldVoice* waiting = Find(voice)) waiting->volume = volume;
        return;
    }
    if (const int played = DeviceVoice(voice); played != 0) device_.SetVolume(played, volume);
}

bool HeldAudio::IsPlaying(int voice) const {
    if (held_) {
        // Asked for and not stopped: it plays as soon as it can.
        if (voice >= 0 || -voice > static_cast<int>(heldVoices_.size())) return false;
        return !heldVoices_[static_cast<std::size_t>(-voice - 1)].stopped;
    }
    const int played = DeviceVoice(voice);
    return played != 0 && device_.IsPlaying(played);
}

void HeldAudio::Release() {
    if (!held_) return;
    held_ = false;
    for (std::size_t i = 0; i < heldVoices_.size(); ++i) {
        const HeldVoice& waiting = heldVoices_[i];
        if (waiting.stopped) continue;
        if (const int played = device_.Play(*waiting.clip, waiting.volume, waiting.loop); played != 0) {
            // Index 0 goes under -1, the id Play() returned for it.
            played_[-static_cast<int>(i) - 1] = played;
        }
    }
}

}  // namespace wd
