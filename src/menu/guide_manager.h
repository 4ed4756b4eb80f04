// The in-game guide: a menu of topics that opens over the main screen with
// a sound, sparkles and an animation, and two pages (gameplay, and food)
// shown in a scrolling view. Its buttons call OpenPanel and ButtonController
// directly; no other controller calls it, and it keeps no state beyond
// which of its objects are shown.
#pragma once

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/media.h"
#include "platform/object.h"
#include "platform/tasks.h"
#include "platform/widgets.h"

namespace wd {

class Automation;
class Engine;

class GuideManager {
public:
    // Seconds between choosing a topic and its page showing, while the
    // selection animation plays.
    static constexpr float kPageSeconds = 0.75f;
    // A page left open from before is hidden right after the topic menu opens.
    static constexpr float kCloseScrollPanelsSeconds = 0.0001f;

    // Slots of Sounds.
    static constexpr std::size_t kPageShownSound = 0;
    static constexpr std::size_t kMenuOpenedSound = 1;
    static constexpr std::size_t kTopicChosenSound = 2;
    static constexpr std::size_t kSounds = 3;

    explicit GuideManager(Engine& engine);

    Object* OpenPanelMenu = nullptr;  // the topic menu
    Object* ScrollView = nullptr;     // the scrolling view that holds a page
    Object* GuideGamePlay = nullptr;  // the gameplay page
    Object* GuideEat = nullptr;       // the food page
    Object* WishMenu = nullptr;       // the main screen, hidden while the guide is open
    Object* MaskMainMenu = nullptr;   // shown when the topic menu opens
    // The content of the scrolling view, scrolled back to its start when a
    // page is chosen.
    Object* ContentPanels = nullptr;
    // Plays the guide's clips; its object is the guide's root.
    AnimationPlayer* animation = nullptr;
    std::vector<ParticleEffect*> OpenPanelParticle;  // all played when the topic menu opens
    // 0: a page has appeared; 1: the topic menu opens; 2: a topic was chosen.
    std::vector<const SoundClip*> Sounds;
    SoundSource* AudioGuide = nullptr;  // plays the guide's sounds once each

    // Opens the guide at its topic menu.
    void OpenPanel();
    // The guide's commands: "CloseGuidePanel", "GuideEatOpen",
    // "GuideGamePlayOpen", "GuideEatClose", "GuideGamePlayClose"; anything
    // else does nothing.
    void ButtonController(const std::string& type);
    // Waits `time` seconds, then finishes `type` ("GuideEatOpen",
    // "GuideGamePlayOpen", "CloseScrollPanels"; anything else does nothing).
    // Never stopped: two topics chosen within the wait both show.
    Task Timer(std::string type, float time);

    // Operations OpenPanel, ButtonController and Timer (type, seconds).
    void Register(Automation& console);

private:
    void ChooseTopic(const std::string& type);
    void ShowPage(Object& page, const char* clip);
    void StartTimer(const std::string& type, float time);

    Engine& engine_;
};

}  // namespace wd
