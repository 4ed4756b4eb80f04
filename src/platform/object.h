// Scene objects: a tree of named nodes with a layout on the 1920x1080
// reference canvas and the widgets they carry.
//
// Layout: `position` is the offset of the object's centre from its parent's
// centre, in reference pixels, x to the right and y downwards; `rotation` is
// in degrees, counter-clockwise on screen; `size` is width and height before
// scaling. The root's centre is the canvas centre (960, 540).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation.h"
#include "platform/geometry.h"
#include "platform/media.h"
#include "platform/video.h"
#include "platform/widgets.h"

namespace wd {

class SoundSource {
public:
    explicit SoundSource(AudioDevice* device) : device_(device) {}

    const SoundClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;

    // Plays `one` once on top of whatever is playing (one-shots overlap).
    void PlayOneShot(const SoundClip* one);
    void PlayOneShot(const SoundClip* one, float volumeScale);
    // Plays the source's own clip from the start, replacing its previous play.
    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float v);
    void SetDevice(AudioDevice* device) { device_ = device; }

private:
    AudioDevice* device_;
    int voice_ = 0;
};

// A 2D trigger zone: a box or a circle on an object, moving and rotating
// with it. The frame loop reports overlaps that begin and end.
struct TriggerZone {
    enum class Shape { Box, Circle };
    Shape shape = Shape::Box;
    Vec2 offset{0, 0};   // from the object's centre, in the object's own axes
    Vec2 size{0, 0};     // Box; 0x0 means the object's size
    float radius = 0.0f; // Circle; 0 means half the object's width
    std::function<void(const std::string& other)> onEnter;
    std::function<void(const std::string& other)> onLeave;
};

class Object {
public:
    explicit Object(std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Shown state of the object itself, and whether it and every parent are
    // shown (only then is it drawn and does it react).
    bool ActiveSelf() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    bool ActiveInHierarchy() const;

    // Children, in sibling order (drawn first to last, the last on top).
    Object* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object* Child(int index) const;
    Object* AddChild(std::unique_ptr<Object> child);
    Object* CreateChild(std::string name);
    std::unique_ptr<Object> RemoveChild(Object* child);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // "a/b/c": a path of child names below this object. The first name, when
    // it is not a direct child, is searched for among all descendants
    // (breadth of each level first), so that unique names can start a path.
    Object* Find(std::string_view path) const;
    Object* FindDescendant(std::string_view name) const;
    // "Root/Menu/Wish" style path from the root, for messages.
    std::string Path() const;
    void ForEach(const std::function<void(Object&)>& visit);

    Vec2 position{0, 0};
    float rotation = 0.0f;
    Vec2 size{100, 100};
    Vec2 scale{1, 1};

    // Local-to-canvas transform (maps the object's own centred coordinates,
    // in pixels, to canvas pixels), and the product of opacity groups above.
    Transform2D WorldTransform() const;
    float WorldAlpha() const;
    // True when every opacity group from here to the root lets clicks through.
    bool Interactable() const;
    // Does a canvas point fall inside this object's (rotated) rectangle?
    bool Contains(Vec2 canvasPoint) const;

    // Widgets. Add* creates the widget if missing and returns it.
    Text* GetText() const { return text_.get(); }
    Image* GetImage() const { return image_.get(); }
    Button* GetButton() const { return button_.get(); }
    Slider* GetSlider() const { return slider_.get(); }
    Dropdown* GetDropdown() const { return dropdown_.get(); }
    OpacityGroup* GetOpacityGroup() const { return opacity_.get(); }
    SizeFitter* GetSizeFitter() const { return fitter_.get(); }
    LayoutGroup* GetLayoutGroup() const { return layout_.get(); }
    ScrollView* GetScrollView() const { return scroll_.get(); }
    ParticleEffect* GetParticles() const { return particles_.get(); }
    AnimationPlayer* GetAnimation() const { return animation_.get(); }
    VideoPlayer* GetVideo() const { return video_.get(); }
    SoundSource* GetSound() const { return sound_.get(); }
    TriggerZone* GetTrigger() const { return trigger_.get(); }

    Text& AddText();
    Image& AddImage();
    Button& AddButton();
    Slider& AddSlider();
    Dropdown& AddDropdown();
    OpacityGroup& AddOpacityGroup();
    SizeFitter& AddSizeFitter();
    LayoutGroup& AddLayoutGroup();
    ScrollView& AddScrollView();
    ParticleEffect& AddParticles();
    AnimationPlayer& AddAnimation();
    VideoPlayer& AddVideo();
    SoundSource& AddSound(AudioDevice* device);
    TriggerZone& AddTrigger();

private:
    std::string name_;
    bool active_ = true;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;

    std::unique_ptr<Text> text_;
    std::unique_ptr<Image> image_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<Slider> slider_;
    std::unique_ptr<Dropdown> dropdown_;
    std::unique_ptr<OpacityGroup> opacity_;
    std::unique_ptr<SizeFitter> fitter_;
    std::unique_ptr<LayoutGroup> layout_;
    std::unique_ptr<ScrollView> scroll_;
    std::unique_ptr<ParticleEffect> particles_;
    std::unique_ptr<AnimationPlayer> animation_;
    std::unique_ptr<VideoPlayer> video_;
    std::unique_ptr<SoundSource> sound_;
    std::unique_ptr<TriggerZone> trigger_;
};

}  // namespace wd
