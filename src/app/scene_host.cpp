#include "app/scene_host.h"

#include <utility>

namespace wd {

SceneHost::SceneHost(SceneOptions options) : options_(std::move(options)) {
    scene_ = GameScene::Build(options_);
    scene_->Start();
}

void SceneHost::Frame(double dt) {
    scene_->GetEngine().Frame(dt);
    RebuildIfRequested();
}

void SceneHost::Advance(double seconds) {
    // The engine runs the frames (whole 1/60 s steps on its microsecond
    // clock, landing exactly on the time asked for) and stops early when a
    // frame asks for a reload; the new scene then runs what is left.
    Micros left = SecondsToMicros(seconds);
    while (left > 0) {
        Engine& engine = scene_->GetEngine();
        const Micros start = engine.Tasks().Now();
        engine.Advance(MicrosToSeconds(left));
        const Micros ran = engine.Tasks().Now() - start;
        left -= ran;
        const bool reload = engine.ReloadRequested();
        RebuildIfRequested();
        if (!reload && ran == 0) break;  // the clock would not move: nothing more to run
    }
}

void SceneHost::RebuildIfRequested() {
    if (!scene_->GetEngine().ReloadRequested()) return;
    // The old scene goes first, with its looping sounds silenced, so that
    // the new one starts from what the store holds now.
    scene_->GetEngine().Root().ForEach([](Object& object) {
        if (SoundSource* sound = object.GetSound()) sound->Stop();
    });
    scene_.reset();
    scene_ = GameScene::Build(options_);
    scene_->Start();
    ++reloads_;
}

}  // namespace wd
