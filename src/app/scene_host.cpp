#include "app/scene_host.h"

#include <algorithm>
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
    constexpr double kStep = 1.0 / 60.0;
    double left = seconds;
    // A small tolerance keeps rounding from adding a sliver of a frame.
    while (left > 1e-9) {
        const double dt = std::min(kStep, left);
        Frame(dt);
        left -= dt;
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
