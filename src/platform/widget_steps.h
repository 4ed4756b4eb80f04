// Steps on an object's widgets that the controllers take again and again.
//
// The scene checks, when it wires a controller, that every object carries
// the widgets the controller's steps need; a step on an object without its
// widget is a wiring fault and throws std::logic_error naming the object.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/animation.h"
#include "platform/object.h"
#include "platform/widgets.h"

namespace wd {

namespace widget_steps_detail {
[[noreturn]] inline void Missing(const Object& object, const char* widget) {
    throw std::logic_error("the object " + object.Path() + " has no " + widget);
}
}  // namespace widget_steps_detail

// The widget itself, for a step that reads it or sets more than one field.
inline Image& ImageOf(Object& object) {
    Image* image = object.GetImage();
    if (image == nullptr) widget_steps_detail::Missing(object, "image widget");
    return *image;
}

inline AnimationPlayer& AnimationOf(Object& object) {
    AnimationPlayer* animation = object.GetAnimation();
    if (animation == nullptr) widget_steps_detail::Missing(object, "animation player");
    return *animation;
}

inline SizeFitter& FitterOf(Object& object) {
    SizeFitter* fitter = object.GetSizeFitter();
    if (fitter == nullptr) widget_steps_detail::Missing(object, "size fitter");
    return *fitter;
}

// Plays the object's default clip from its start.
inline void PlayDefaultClip(Object& object) { AnimationOf(object).Play(); }

// Draws a slider at its value: the horizontally filled image up to it and
// the handle standing at it along the handle's parent's width.
inline void ShowSliderValue(const Slider& slider, Image& fill, Object& handle) {
    const float along = slider.Normalized();
    fill.fillAmount = along;
    handle.position.x = (along - 0.5f) * handle.Parent()->size.x;
}

// Shows or hides every child of `object`, not the object itself.
inline void SetChildrenShown(Object& object, bool shown) {
    for (int i = 0; i < object.ChildCount(); ++i) object.Child(i)->SetActive(shown);
}

inline void SetButtonEnabled(Object& object, bool enabled) {
    Button* button = object.GetButton();
    if (button == nullptr) widget_steps_detail::Missing(object, "button");
    button->interactable = enabled;
}

inline void SetPicture(Object& object, const Picture* picture) {
    Image* image = object.GetImage();
    if (image == nullptr) widget_steps_detail::Missing(object, "image widget");
    image->picture = picture;
}

inline void SetText(Object& object, std::string text) {
    Text* widget = object.GetText();
    if (widget == nullptr) widget_steps_detail::Missing(object, "text widget");
    widget->text = std::move(text);
}

inline void PlayClip(Object& object, std::string_view clip) {
    AnimationPlayer* animation = object.GetAnimation();
    if (animation == nullptr) widget_steps_detail::Missing(object, "animation player");
    animation->Play(clip);
}

}  // namespace wd
