// Small null-safe steps on the reveal's objects: a reference the scene has
// not set is passed over.
#pragma once

#include <string_view>

#include "platform/object.h"

namespace wd::reveal {

inline void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

inline void SetChildrenShown(Object* object, bool shown) {
    if (object == nullptr) return;
    for (int i = 0; i < object->ChildCount(); ++i) object->Child(i)->SetActive(shown);
}

inline void SetButtonEnabled(Object* object, bool enabled) {
    if (object != nullptr && object->GetButton() != nullptr) object->GetButton()->interactable = enabled;
}

inline void SetPicture(Object* object, const Picture* picture) {
    if (object != nullptr && object->GetImage() != nullptr) object->GetImage()->picture = picture;
}

inline void PlayClip(Object* object, std::string_view clip) {
    if (object != nullptr && object->GetAnimation() != nullptr) object->GetAnimation()->Play(clip);
}

}  // namespace wd::reveal
