#pragma once

namespace QuillmoorGames::Stallwend {

// The stables model's upgrade, which the hub's level reward runs.
class StablesLevelUp {
public:
    virtual ~StablesLevelUp() = default;
    virtual void UpgradeStableViaLevelUp() = 0;
};

}
