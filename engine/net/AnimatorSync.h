#pragma once

#include "engine/core/Component.h"
#include "engine/net/Stream.h"
#include "engine/net/SyncedAnimator.h"

namespace engine::net {

// Streams the parameters (in the animator's order) and layer 0's state of the animator on
// the same object from the owner; the other clients set them on their copy. Observe it
// with the object's network view.
class AnimatorSync : public Component, public StreamObserver {
public:
    void OnSerializeView(Stream& stream) override;
};

}
