#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {

// A place drag items can be dropped on: an item released over this object, or over any
// object below it, moves under reparentTarget (this object when not set). Disabled, it takes
// nothing and is no drop zone (a full slot): an item released over it goes back, and the
// item's own release handler may still say why.
class UIDragDropContainer : public Behaviour {
public:
    Ref<Transform> reparentTarget;

    Transform& dropTarget() { return reparentTarget ? *reparentTarget : transform(); }
};

}
