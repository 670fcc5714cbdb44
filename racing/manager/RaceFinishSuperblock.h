#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace RacingScripts {

// The finish block: the three podium spots (entry i for placing i + 1) and the podium camera.
class RaceFinishSuperblock : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> podiumPositions;
    engine::Ref<engine::Transform> podiumCameraT;

    // The spot of entry index; the block's own position for an index it does not have.
    engine::Vector3 GetPodiumPosition(int index) const;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};

}
