/*
 * Maps a zero-based podium index to a world position, using the block's own position when there is
 * no such spot.
 */
#include "racing/manager/RaceFinishSuperblock.h"

#include "engine/core/RequiredReferences.h"
#include "engine/core/Transform.h"

namespace RacingScripts {

engine::Vector3 RaceFinishSuperblock::GetPodiumPosition(int index) const {
    if (index < 0 || index >= static_cast<int>(podiumPositions.size())) return transform().position();
    // An entry within range can still be an empty reference, so it is checked too.
    const engine::Transform* spot = podiumPositions[static_cast<std::size_t>(index)].Get();
    return spot ? spot->position() : transform().position();
}

void RaceFinishSuperblock::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("podiumPositions", podiumPositions).Need("podiumCameraT", podiumCameraT);
}

}
