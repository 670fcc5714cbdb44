#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace QuillmoorGames::Stallwend {

// Detaches and destroys every child of the spot at once, so that what is made there next is
// its only child (destroyed children stay listed until the frame ends).
inline void ClearChildren(engine::Transform& spot) {
    while (spot.childCount() > 0) {
        engine::Transform* child = spot.GetChild(0);
        child->SetParent(nullptr);
        engine::Object::Destroy(child->gameObject());
    }
}

}
