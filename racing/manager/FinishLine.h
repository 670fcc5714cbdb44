#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace RacingScripts {

// A trigger at the finish that tells when this client's own horse enters it. The race takes
// its finish from the horse's position; nothing waits for this.
class FinishLine : public engine::Behaviour {
public:
    engine::Event<> onFinishLineEntered;

    void OnTriggerEnter(engine::Collider* other) override;
};

}
