// Looking up the objects and widgets that controllers are wired to. A
// missing one is a data error that names the object and what needs it.
#pragma once

#include <string>

#include "platform/engine.h"
#include "scene/game_scene.h"

namespace wd {

class Wiring {
public:
    Wiring(Engine& engine, std::string sceneFile) : engine_(engine), sceneFile_(std::move(sceneFile)) {}

    Object* Need(const std::string& path, const std::string& who) const;
    Text* NeedText(const std::string& path, const std::string& who) const;
    Image* NeedImage(const std::string& path, const std::string& who) const;
    VideoPlayer* NeedVideo(const std::string& path, const std::string& who) const;
    SoundSource* NeedSound(const std::string& path, const std::string& who) const;
    const Picture* NeedPicture(const std::string& name, const std::string& who) const;
    const SoundClip* NeedSoundClip(const std::string& name, const std::string& who) const;
    const VideoClip* NeedVideoClip(const std::string& name, const std::string& who) const;
    const Picture* FindPicture(const std::string& name) const { return engine_.Media().FindPicture(name); }
    Engine& GetEngine() const { return engine_; }

private:
    [[noreturn]] void Fail(const std::string& what, const std::string& who) const;

    Engine& engine_;
    std::string sceneFile_;
};

}  // namespace wd
