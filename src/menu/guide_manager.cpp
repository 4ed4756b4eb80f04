/*
 * Runs the guide as a menu with two pages. Choosing a topic plays the selection animation and
 * starts a timed task that shows the page; closing a page goes back through OpenPanel, which
 * replays the menu's opening. The topic commands double as the timer's step names, so both places
 * must agree on their spelling.
 */
#include "menu/guide_manager.h"

#include <cmath>
#include <stdexcept>

#include "platform/automation.h"
#include "platform/engine.h"

namespace wd {

GuideManager::GuideManager(Engine& engine) : engine_(engine) {}

void GuideManager::StartTimer(const std::string& type, float time) {
    engine_.Tasks().Start(this, Timer(type, time));
}

// Also the way back from a page, so it reactivates objects that CloseGuidePanel or ShowPage may
// have hidden before it plays the opening clip.
void GuideManager::OpenPanel() {
    WishMenu->SetActive(false);
    animation->Owner().SetActive(true);
    OpenPanelMenu->SetActive(true);
    AudioGuide->PlayOneShot(Sounds[kMenuOpenedSound]);
    for (ParticleEffect* particles : OpenPanelParticle) particles->Play();
    MaskMainMenu->SetActive(true);
    animation->Play("OpenGuideMenu");
    // Clears pages still active from earlier, since CloseGuidePanel hides only the animation's
    // object and leaves them as they were.
    StartTimer("CloseScrollPanels", kCloseScrollPanelsSeconds);
}

void GuideManager::ButtonController(const std::string& type) {
    if (type == "CloseGuidePanel") {
        WishMenu->SetActive(true);
        animation->Owner().SetActive(false);
    } else if (type == "GuideEatOpen" || type == "GuideGamePlayOpen") {
        ChooseTopic(type);
    } else if (type == "GuideEatClose") {
        GuideEat->SetActive(false);
        ScrollView->SetActive(false);
        OpenPanel();
    } else if (type == "GuideGamePlayClose") {
        GuideGamePlay->SetActive(false);
        ScrollView->SetActive(false);
        OpenPanel();
    }
}

void GuideManager::ChooseTopic(const std::string& type) {
    AudioGuide->PlayOneShot(Sounds[kTopicChosenSound]);
    // The content's place follows its viewport's scroll position, so the
    // page's start is the scroll position's start, not a place of its own.
    ContentPanels->Parent()->GetScrollView()->position = {0, 0};
    // "GuideEatOpen" travels on unchanged: after kPageSeconds, Timer matches it and shows
    // GuideEat. The menu stays active meanwhile, so the selection clip can be seen.
    StartTimer(type, kPageSeconds);
    animation->Play("SelectGuideMenu");
}

// The menu is hidden here and not when the topic is chosen.
void GuideManager::ShowPage(Object& page, const char* clip) {
    ScrollView->SetActive(true);
    page.SetActive(true);
    OpenPanelMenu->SetActive(false);
    animation->Play(clip);
    AudioGuide->PlayOneShot(Sounds[kPageShownSound]);
}

// The type is taken by value because the coroutine resumes after its caller has returned, when a
// reference could dangle.
Task GuideManager::Timer(std::string type, float time) {
    co_await Wait(time);
    if (type == "GuideEatOpen") {
        ShowPage(*GuideEat, "EatOpenAnim");
    } else if (type == "GuideGamePlayOpen") {
        // The second argument is a clip name that equals the step name; GuideEat's clip is named
        // differently.
        ShowPage(*GuideGamePlay, "GuideGamePlayOpen");
    } else if (type == "CloseScrollPanels") {
        GuideGamePlay->SetActive(false);
        GuideEat->SetActive(false);
        ScrollView->SetActive(false);
    }
}

void GuideManager::Register(Automation& console) {
    const std::string name = "GuideManager";
    console.Op(name, "OpenPanel", [this](const std::vector<std::string>&) { OpenPanel(); });
    console.Op(name, "ButtonController", [this](const std::vector<std::string>& args) {
        ButtonController(args.empty() ? std::string() : args[0]);
    });
    console.Op(name, "Timer", [this](const std::vector<std::string>& args) {
        // Runs a step directly, so a page opened this way skips the choice sound and the scroll
        // reset of ChooseTopic.
        if (args.size() != 2) {
            throw AutomationError(
                "GuideManager.Timer: expected a step and seconds, e.g. \"GuideEatOpen 0.75\"");
        }
        StartTimer(args[0], Automation::SecondsArg(args, 1, "GuideManager.Timer"));
    });
}

}  // namespace wd
