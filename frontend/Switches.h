#pragma once
// The small switches the front end's screens flip on references the scenes may leave unset:
// an unset reference is simply passed over.
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sp::ui {

inline void show(SceneObject* o, bool on) {
    if (o) o->setActive(on);
}
inline void show(const Ref<SceneObject>& o, bool on) { show(o.get(), on); }
// Shows or hides the button's whole object.
inline void show(const Ref<Button>& button, bool on) {
    if (Button* b = button.get()) b->object().setActive(on);
}
inline void setInteractable(const Ref<Button>& button, bool on) {
    if (Button* b = button.get()) b->interactable = on;
}
inline void enable(const Ref<Image>& image, bool on) {
    if (Image* i = image.get()) i->setEnabled(on);
}

}  // namespace sp::ui
