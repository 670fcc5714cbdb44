#pragma once

namespace RacingScripts {

// The post-race results and reward of one placing, started on the finisher's client when the
// master's placing arrives (found by type): shown `time` seconds later, paid a second after.
class RaceRewardSequence {
public:
    virtual ~RaceRewardSequence() = default;
    virtual void StartPostRaceRewardSequence(int placement, float time) = 0;
};

}
