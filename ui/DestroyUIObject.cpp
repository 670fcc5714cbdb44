/*
 * Reports an icon's end to its listeners first, then destroys its object.
 */
#include "ui/DestroyUIObject.h"

namespace QuillmoorGames::Stallwend {

void DestroyUIObject::Destroy() {
    if (IsDestroyed()) return;
    ObjectDestroyed.Raise(*this, EventArgs{});
    engine::Object::Destroy(&gameObject());
}

}
