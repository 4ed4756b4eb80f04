/*
 * Stands in for a sound card by numbering plays from 1; only the latest looping voice counts as
 * playing, until stopped.
 */
#include "platform/media.h"

namespace wd {

int SilentAudio::Play(const SoundClip& clip, float, bool loop) {
    ++plays_;
    last_ = clip.name;
    if (loop) loopingVoice_ = plays_;
    return plays_;
}

void SilentAudio::Stop(int voice) {
    if (voice == loopingVoice_) loopingVoice_ = 0;
}

bool SilentAudio::IsPlaying(int voice) const { return voice != 0 && voice == loopingVoice_; }

}  // namespace wd
