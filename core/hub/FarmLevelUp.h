#pragma once

namespace QuillmoorGames::Stallwend {

// The farm model's upgrade, which the hub's level reward runs.
class FarmLevelUp {
public:
    virtual ~FarmLevelUp() = default;
    virtual void UpgradeFarmViaLevelUp() = 0;
};

}
