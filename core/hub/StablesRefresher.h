#pragma once

namespace QuillmoorGames::Stallwend {

// The stables controller on the hub's object, refreshed by the hub on a level-up.
class StablesRefresher {
public:
    virtual ~StablesRefresher() = default;
    virtual void RefreshStables() = 0;
};

}
