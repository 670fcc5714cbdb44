#pragma once

#include "engine/core/Behaviour.h"
#include "engine/net/Stream.h"

namespace RacingScripts {

// A spawn point of the prototypes' own kind: whether it is taken, streamed by its view.
class TestSpawnPoint : public engine::Behaviour, public engine::net::StreamObserver {
public:
    static constexpr float GIZMO_EDGE = 0.6f;  // the editor draws it as a cube of this edge

    bool occupied = false;

    bool Available() const { return occupied; }
    void SetAvailable(bool value) { occupied = value; }

    // The owner writes the flag; a received flag is applied only on the owner's client.
    void OnSerializeView(engine::net::Stream& stream) override;
};

}
