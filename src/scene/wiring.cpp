/*
 * Finds scene objects, their widgets and media by name for the controllers' wiring. Each lookup
 * either returns a non-null pointer or throws through Fail, so callers may use the result
 * unchecked. Widget lookups go through Need first, which gives a missing object and an object
 * without the widget different messages.
 */
#include "scene/wiring.h"

namespace wd {

// With sceneFile_ "scene/menu.json" and who "the wallet (MyMoney)", a message reads:
// data/scene/menu.json: the wallet (MyMoney) needs an object "Wallet". Callers therefore pass
// `what` as a noun phrase with its article.
void Wiring::Fail(const std::string& what, const std::string& who) const {
    throw DataError("data/" + sceneFile_ + ": " + who + " needs " + what);
}

// The path is resolved from the engine's root object.
Object* Wiring::Need(const std::string& path, const std::string& who) const {
    Object* object = engine_.Root().Find(path);
    if (object == nullptr) Fail("an object \"" + path + "\"", who);
    return object;
}

Text* Wiring::NeedText(const std::string& path, const std::string& who) const {
    // Need has already thrown if the object is missing, so the widget getter is never called on
    // null.
    Text* text = Need(path, who)->GetText();
    if (text == nullptr) Fail("a text widget on \"" + path + "\"", who);
    return text;
}

Image* Wiring::NeedImage(const std::string& path, const std::string& who) const {
    Image* image = Need(path, who)->GetImage();
    if (image == nullptr) Fail("an image widget on \"" + path + "\"", who);
    return image;
}

VideoPlayer* Wiring::NeedVideo(const std::string& path, const std::string& who) const {
    VideoPlayer* video = Need(path, who)->GetVideo();
    if (video == nullptr) Fail("a video player on \"" + path + "\"", who);
    return video;
}

SoundSource* Wiring::NeedSound(const std::string& path, const std::string& who) const {
    SoundSource* sound = Need(path, who)->GetSound();
    if (sound == nullptr) Fail("a sound source on \"" + path + "\"", who);
    return sound;
}

// Pictures, like sounds and videos below, are looked up by name in the engine's media and not in
// the object tree, so Need is not involved.
const Picture* Wiring::NeedPicture(const std::string& name, const std::string& who) const {
    const Picture* picture = engine_.Media().FindPicture(name);
    if (picture == nullptr) Fail("the picture \"" + name + "\" (data/pictures)", who);
    return picture;
}

const SoundClip* Wiring::NeedSoundClip(const std::string& name, const std::string& who) const {
    const SoundClip* clip = engine_.Media().FindSound(name);
    if (clip == nullptr) Fail("the sound \"" + name + "\" (data/sounds)", who);
    return clip;
}

const VideoClip* Wiring::NeedVideoClip(const std::string& name, const std::string& who) const {
    const VideoClip* clip = engine_.Media().FindVideo(name);
    if (clip == nullptr) Fail("the video \"" + name + "\" (data/videos)", who);
    return clip;
}

}  // namespace wd
