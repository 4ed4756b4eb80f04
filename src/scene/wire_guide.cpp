/*
 * Looks up the guide's objects, particle effects and sounds and stores the pointers in
 * GuideManager. WireGuide sets the fields in turn; for some of them a helper checks more than
 * presence, such as the needed clips or which object the scroll view moves. Fields are set one by
 * one, so a DataError leaves the earlier ones already changed.
 */
#include "scene/wire_guide.h"

#include <string>

#include "menu/guide_manager.h"
#include "scene/wiring.h"

namespace wd {

namespace {

constexpr const char* kWho = "the guide (GuideManager)";
constexpr const char* kFile = "data/scene/guide.json: ";

// These strings are built from one another, and initialisation within one source file runs from
// top to bottom, so each has to stay below the ones it uses.
const std::string kRoot = kGuidePanel;
const std::string kTopicMenu = kRoot + "/TopicMenu";
const std::string kPages = kRoot + "/Pages";
const std::string kViewport = kPages + "/Viewport";
const std::string kContent = kViewport + "/ContentPanels";
const std::string kSparkles = kRoot + "/Sparkles";
constexpr const char* kClips[] = {"OpenGuideMenu", "SelectGuideMenu", "GuideGamePlayOpen", "EatOpenAnim"};

// The sounds by their slots in GuideManager::Sounds.
struct SoundSlot {
    std::size_t index;
    const char* name;
};
const SoundSlot kSounds[] = {{GuideManager::kPageShownSound, "guide_page"},
                             {GuideManager::kMenuOpenedSound, "guide_open"},
                             {GuideManager::kTopicChosenSound, "guide_select"}};

[[noreturn]] void Fail(const std::string& what) { throw DataError(kFile + std::string(kWho) + " needs " + what); }

AnimationPlayer* RootAnimation(const Wiring& wiring) {
    AnimationPlayer* animation = wiring.Need(kRoot, kWho)->GetAnimation();
    if (animation == nullptr) Fail("an animation player on \"" + kRoot + "\"");
    for (const char* clip : kClips) {
        // Checked by name while loading, so a renamed clip stops the wiring here and not when the
        // guide is first opened.
        if (animation->FindClip(clip) == nullptr) {
            Fail("the clip \"" + std::string(clip) + "\" on the animation player of \"" + kRoot + "\"");
        }
    }
    return animation;
}

// Scrolling back to a page's start moves the viewport's scroll position,
// so the content must be the viewport's own.
Object* ScrolledContent(const Wiring& wiring) {
    Object* viewport = wiring.Need(kViewport, kWho);
    Object* content = wiring.Need(kContent, kWho);
    const ScrollView* scroll = viewport->GetScrollView();
    if (scroll == nullptr || scroll->content != content) {
        Fail("a scroll view on \"" + kViewport + "\" whose content is \"ContentPanels\"");
    }
    return content;
}

std::vector<ParticleEffect*> Sparkles(const Wiring& wiring) {
    Object* sparkles = wiring.Need(kSparkles, kWho);
    std::vector<ParticleEffect*> effects;
    for (int i = 0; i < sparkles->ChildCount(); ++i) {
        // Children without particles are passed over, so the group may hold plain objects too; it
        // fails when no effect is found at all.
        if (ParticleEffect* effect = sparkles->Child(i)->GetParticles()) effects.push_back(effect);
    }
    if (effects.empty()) Fail("at least one particle effect among the children of \"" + kSparkles + "\"");
    return effects;
}

}  // namespace

void WireGuide(const Wiring& wiring, GuideManager& guide) {
    guide.animation = RootAnimation(wiring);
    guide.MaskMainMenu = wiring.Need(kRoot + "/Mask", kWho);
    guide.OpenPanelParticle = Sparkles(wiring);
    guide.OpenPanelMenu = wiring.Need(kTopicMenu, kWho);
    guide.ScrollView = wiring.Need(kPages, kWho);
    guide.ContentPanels = ScrolledContent(wiring);
    guide.GuideGamePlay = wiring.Need(kContent + "/GuideGamePlay", kWho);
    guide.GuideEat = wiring.Need(kContent + "/GuideEat", kWho);
    guide.AudioGuide = wiring.NeedSound(kRoot + "/GuideSound", kWho);
    guide.WishMenu = wiring.Need("MainScreen", kWho);
    // Sized to all slots before the indexed writes below. A slot with no line in kSounds stays
    // null.
    guide.Sounds.assign(GuideManager::kSounds, nullptr);
    for (const SoundSlot& sound : kSounds) guide.Sounds[sound.index] = wiring.NeedSoundClip(sound.name, kWho);
}

}  // namespace wd
