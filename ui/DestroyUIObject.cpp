#include "ui/DestroyUIObject.h"

namespace QuillmoorGames::Stallwend {

DestroyUIObject::DestroyUIObject() { RegisterMethod("Destroy", &DestroyUIObject::Destroy); }

void DestroyUIObject::Destroy() {
    if (IsDestroyed()) return;
    ObjectDestroyed.Raise(*this, EventArgs{});
    engine::Object::Destroy(&gameObject());
}

}
