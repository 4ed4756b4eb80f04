// Every picture, sound, video clip and animation clip the scene knows, by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/media.h"
#include "platform/video.h"

namespace wd {

class MediaLibrary {
public:
    // Adds every PNG below `folder`, named by its path relative to it without
    // the extension ("ui/button_gold"). Returns the number added; throws
    // std::runtime_error for a PNG whose header cannot be read.
    int AddPictures(const std::string& folder);
    // Adds every WAV below `folder` in the same way.
    int AddSounds(const std::string& folder);

    Picture& AddPicture(Picture picture);
    SoundClip& AddSound(SoundClip clip);
    VideoClip& AddVideo(VideoClip clip);
    AnimationClip& AddAnimation(AnimationClip clip);

    const Picture* FindPicture(const std::string& name) const;
    const SoundClip* FindSound(const std::string& name) const;
    const VideoClip* FindVideo(const std::string& name) const;
    const AnimationClip* FindAnimation(const std::string& name) const;

    std::vector<std::string> PictureNames() const;
    int PictureCount() const { return static_cast<int>(pictures_.size()); }

private:
    // unique_ptr keeps addresses stable: widgets hold raw pointers.
    std::map<std::string, std::unique_ptr<Picture>> pictures_;
    std::map<std::string, std::unique_ptr<SoundClip>> sounds_;
    std::map<std::string, std::unique_ptr<VideoClip>> videos_;
    std::map<std::string, std::unique_ptr<AnimationClip>> animations_;
};

// Reads the width and height from a PNG file's header.
bool ReadPngSize(const std::string& file, int& width, int& height);
// Length in seconds of a PCM WAV file (0 when it cannot be read).
double ReadWavSeconds(const std::string& file);

}  // namespace wd
