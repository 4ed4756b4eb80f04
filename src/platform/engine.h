// The engine: the one scene's object tree, its services and the frame loop.
//
// One frame, in this fixed order:
//   0. the engine's own house adverts (on the game's clock) move on to the
//      frame's end, queueing what fell due;
//   1. events queued from other threads are handled;
//   2. the clock moves on by the frame's time and every due task step runs,
//      earliest first (ties in start order);
//   3. animation players advance and write their values;
//   4. video players and particle effects advance;
//   5. layout groups and size fitters place their children;
//   6. trigger zones are tested against each other with the geometry after
//      all of the above, and enter/leave events fire.
// Input from the player (clicks, drags) is handled by the front-end before
// the frame, as calls into the widgets.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/adverts.h"
#include "platform/automation.h"
#include "platform/event_queue.h"
#include "platform/house_adverts.h"
#include "platform/http.h"
#include "platform/library.h"
#include "platform/log.h"
#include "platform/media.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/system.h"
#include "platform/tasks.h"

namespace wd {

struct EngineServices {
    KeyValueStore* store = nullptr;     // null: a MemoryStore of its own
    AudioDevice* audio = nullptr;       // null: silent
    System* system = nullptr;           // null: a RecordingSystem
    HttpClient* http = nullptr;         // null: a real libcurl client
    std::optional<std::uint64_t> seed;  // random seed; none: from entropy
    AdvertService* adverts = nullptr;   // null: house adverts of its own on the game's clock
    PlayerSettings* settings = nullptr; // null: default settings of its own, in memory
};

class Engine {
public:
    Engine(std::string dataDir, EngineServices services);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The canvas root: 1920x1080, centred at (960, 540).
    Object& Root() { return *root_; }
    Object* Find(std::string_view path) const { return root_->Find(path); }

    TaskRunner& Tasks() { return tasks_; }
    Random& Rng() { return random_; }
    Log& Logger() { return log_; }
    Resources& Files() { return resources_; }
    KeyValueStore& Store() { return *store_; }
    // The device handed in, and the same at the player's volume and mute,
    // which every sound of the scene plays through.
    AudioDevice& Audio() { return *audio_; }
    AudioDevice& Sound() { return *mastered_; }
    PlayerSettings& Settings() { return *settings_; }
    System& Os() { return *system_; }
    HttpClient& Http() { return *http_; }
    AdvertService& Adverts() { return *adverts_; }
    EventQueue& Events() { return events_; }
    Automation& Console() { return automation_; }
    MediaLibrary& Media() { return media_; }

    // Runs one frame of `dt` seconds (see the order above).
    void Frame(double dt);
    // Runs frames of at most 1/60 s until `seconds` of virtual time have passed.
    void Advance(double seconds);
    double Now() const { return tasks_.NowSeconds(); }
    long long FrameCount() const { return frames_; }

    // The scene asks to be rebuilt (after the current frame).
    void RequestReload() { reloadRequested_ = true; }
    bool ReloadRequested() const { return reloadRequested_; }
    void ClearReloadRequest() { reloadRequested_ = false; }

    // Lifecycle notifications from the front-end.
    std::vector<std::function<void()>> onPause;
    std::vector<std::function<void()>> onResume;
    std::vector<std::function<void()>> onQuit;
    void NotifyPause();
    void NotifyResume();
    void NotifyQuit();
    bool Paused() const { return paused_; }

    // Layout pass on its own (also part of every frame).
    void UpdateLayout();

    // Trigger overlaps currently in force, as (zone object, other object) names.
    const std::set<std::pair<const Object*, const Object*>>& Overlaps() const { return overlaps_; }

private:
    void UpdateAnimations(Object& object, double dt);
    void UpdateMedia(Object& object, double dt);
    void UpdateTriggers();

    std::unique_ptr<Object> root_;
    TaskRunner tasks_;
    Random random_;
    Log log_;
    Resources resources_;
    std::unique_ptr<MemoryStore> ownStore_;
    KeyValueStore* store_;
    SilentAudio silent_;
    AudioDevice* audio_;
    std::unique_ptr<MasteredAudio> mastered_;
    std::unique_ptr<PlayerSettings> ownSettings_;
    PlayerSettings* settings_;
    int settingsWatch_ = 0;
    std::unique_ptr<System> ownSystem_;
    System* system_;
    std::unique_ptr<HttpClient> ownHttp_;
    HttpClient* http_;
    std::unique_ptr<HouseAdverts> ownAdverts_;  // moved on by the frames
    AdvertService* adverts_;
    EventQueue events_;
    Automation automation_;
    MediaLibrary media_;
    std::set<std::pair<const Object*, const Object*>> overlaps_;
    long long frames_ = 0;
    bool reloadRequested_ = false;
    bool paused_ = false;
};

// Are the two zones' shapes overlapping right now? (Separating axis test on
// the rotated boxes; circles against boxes by the nearest point.)
bool ZonesOverlap(const Object& a, const Object& b);

}  // namespace wd
