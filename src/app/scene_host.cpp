#include "app/scene_host.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/sdl_threads.h"

namespace wd {

SceneHost::SceneHost(SceneOptions options) : options_(std::move(options)) {
    scene_ = GameScene::Build(options_);
    scene_->Start();
}

SceneHost::SceneHost(SceneOptions options, std::unique_ptr<GameScene> started, std::unique_ptr<AudioDevice> audio)
    : options_(std::move(options)), audio_(std::move(audio)), scene_(std::move(started)) {}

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

SceneStarter::SceneStarter(SceneOptions options, std::function<void(GameScene&)> then)
    : options_(std::move(options)), then_(std::move(then)) {
    if (options_.services.audio != nullptr) {
        audio_ = std::make_unique<HeldAudio>(*options_.services.audio);
        options_.services.audio = audio_.get();
    }
    SettleSdlBeforeThreads();
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: Take() builds it in turn.
    }
}

SceneStarter::~SceneStarter() {
    if (thread_.joinable()) thread_.join();
}

void SceneStarter::Run() {
    ran_ = true;
    try {
        std::unique_ptr<GameScene> scene = GameScene::Build(options_);
        scene->Start();
        if (then_) then_(*scene);
        scene_ = std::move(scene);
    } catch (...) {
        failure_ = std::current_exception();
    }
}

std::unique_ptr<SceneHost> SceneStarter::Take() {
    if (thread_.joinable()) thread_.join();
    if (!ran_) Run();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    if (!scene_) throw std::logic_error("the scene was taken already");
    if (audio_) audio_->Release();
    return std::make_unique<SceneHost>(options_, std::move(scene_), std::move(audio_));
}

}  // namespace wd
