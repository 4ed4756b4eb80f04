/*
 * Builds the tree of scene objects and answers questions about it. A parent owns its children, in
 * sibling order, while a child holds a plain pointer back to its parent. Activity, opacity,
 * interactability and world position are worked out by following that pointer to the root on each
 * call, so a change to an ancestor shows at once. Components are created on the first Add call and
 * reused after that. A SoundSource plays through its device and remembers one voice.
 */
#include "platform/object.h"

#include <algorithm>
#include <cmath>

namespace wd {

void SoundSource::PlayOneShot(const SoundClip* one) { PlayOneShot(one, 1.0f); }

// The returned voice is not kept, so neither Stop nor SetVolume reaches a one-shot, and it does
// not disturb the main voice's id.
void SoundSource::PlayOneShot(const SoundClip* one, float volumeScale) {
    if (one == nullptr || device_ == nullptr) return;
    device_->Play(*one, volume * volumeScale, false);
}

// The earlier voice is stopped first, since its id is about to be overwritten and this source
// could no longer stop it. Without a clip the call just ends that voice.
void SoundSource::Play() {
    if (device_ == nullptr) return;
    if (voice_ != 0) device_->Stop(voice_);
    voice_ = clip != nullptr ? device_->Play(*clip, volume, loop) : 0;
}

void SoundSource::Stop() {
    if (device_ != nullptr && voice_ != 0) device_->Stop(voice_);
    voice_ = 0;
}

bool SoundSource::IsPlaying() const {
    return device_ != nullptr && voice_ != 0 && device_->IsPlaying(voice_);
}

void SoundSource::SetVolume(float v) {
    volume = v;
    if (device_ != nullptr && voice_ != 0) device_->SetVolume(voice_, v);
}

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() = default;

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

Object* Object::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

Object* Object::AddChild(std::unique_ptr<Object> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

Object* Object::CreateChild(std::string name) {
    return AddChild(std::make_unique<Object>(std::move(name)));
}

// Looks at direct children only and hands ownership to the caller: dropping the result destroys
// the object.
std::unique_ptr<Object> Object::RemoveChild(Object* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<Object> owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

int Object::SiblingIndex() const {
    if (parent_ == nullptr) return 0;
    for (int i = 0; i < parent_->ChildCount(); ++i) {
        if (parent_->Child(i) == this) return i;
    }
    return 0;
}

void Object::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    // Ownership is taken out before the erase, which would otherwise destroy this object. `to` is
    // the final position: with A, B, C, D, moving A to 2 leaves B, C, D and then gives B, C, A, D.
    std::unique_ptr<Object> self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void Object::SetAsLastSibling() {
    if (parent_ != nullptr) SetSiblingIndex(parent_->ChildCount() - 1);
}

// The direct children are tried before anything deeper, so a near match wins; after that each
// child's subtree is searched in sibling order.
Object* Object::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    for (const auto& child : children_) {
        if (Object* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

// Each step takes the first child with the name and does not go back to try another. Empty parts
// are skipped, so "a//b" finds the same as "a/b".
Object* Object::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.find('/') == std::string_view::npos) return FindDescendant(path);
    const Object* current = this;
    bool first = true;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        // The first name may stand for a unique descendant, as a lone name does.
        if (next == nullptr && first) next = current->FindDescendant(part);
        if (next == nullptr) return nullptr;
        current = next;
        first = false;
    }
    return const_cast<Object*>(current);
}

std::string Object::Path() const {
    if (parent_ == nullptr) return name_;
    std::string parentPath = parent_->Path();
    return parentPath + "/" + name_;
}

// An object is visited before its children, and children appended to a list still being walked are
// visited too.
void Object::ForEach(const std::function<void(Object&)>& visit) {
    visit(*this);
    // Index loop: a visitor may add children.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEach(visit);
}

Transform2D Object::WorldTransform() const {
    const Transform2D local = Transform2D::Make(position, rotation, scale);
    if (parent_ == nullptr) {
        Transform2D canvas;
        canvas.tx = 960.0f;
        canvas.ty = 540.0f;
        return canvas * local;
    }
    return parent_->WorldTransform() * local;
}

float Object::WorldAlpha() const {
    float alpha = 1.0f;
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (o->opacity_) alpha *= o->opacity_->alpha;
    }
    return alpha;
}

bool Object::Interactable() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (o->opacity_ && !o->opacity_->interactable) return false;
    }
    return true;
}

// Undoes the world transform to bring the point into the object's own coordinates, where its
// rectangle is centred on the origin, edges included. With a = d = 2 and b = c = 0, det is 4, so
// px = 30 gives lx = 15. A determinant near zero means the object is flattened to a line or a
// point: the transform cannot be inverted, and nothing hits it.
bool Object::Contains(Vec2 canvasPoint) const {
    const Transform2D t = WorldTransform();
    const float det = t.a * t.d - t.b * t.c;
    if (std::fabs(det) < 1e-9f) return false;
    const float px = canvasPoint.x - t.tx;
    const float py = canvasPoint.y - t.ty;
    const float lx = (t.d * px - t.c * py) / det;
    const float ly = (-t.b * px + t.a * py) / det;
    return std::fabs(lx) <= size.x / 2 && std::fabs(ly) <= size.y / 2;
}

namespace {

template <typename T>
T& Ensure(std::unique_ptr<T>& slot) {
    if (!slot) slot = std::make_unique<T>();
    return *slot;
}

}  // namespace

Text& Object::AddText() { return Ensure(text_); }
Image& Object::AddImage() { return Ensure(image_); }
Button& Object::AddButton() { return Ensure(button_); }
Slider& Object::AddSlider() { return Ensure(slider_); }
Dropdown& Object::AddDropdown() { return Ensure(dropdown_); }
OpacityGroup& Object::AddOpacityGroup() { return Ensure(opacity_); }
SizeFitter& Object::AddSizeFitter() { return Ensure(fitter_); }
LayoutGroup& Object::AddLayoutGroup() { return Ensure(layout_); }
ScrollView& Object::AddScrollView() { return Ensure(scroll_); }
ParticleEffect& Object::AddParticles() { return Ensure(particles_); }
VideoPlayer& Object::AddVideo() { return Ensure(video_); }
TriggerZone& Object::AddTrigger() { return Ensure(trigger_); }

// The player is built with a reference to this object, which Ensure has no way to pass.
AnimationPlayer& Object::AddAnimation() {
    if (!animation_) animation_ = std::make_unique<AnimationPlayer>(*this);
    return *animation_;
}

SoundSource& Object::AddSound(AudioDevice* device) {
    if (!sound_) {
        sound_ = std::make_unique<SoundSource>(device);
    } else {
        sound_->SetDevice(device);
    }
    return *sound_;
}

}  // namespace wd
