#pragma once

namespace QuillmoorGames::Stallwend {

// The shop controller on the hub's object: its grids are rebuilt when the shop opens next.
// The hub flags its normal panels on a level-up, the VIP controller its VIP grid.
class ShopGridFlags {
public:
    virtual ~ShopGridFlags() = default;
    virtual void SetNormalPanelsRequireUpdating() = 0;
    virtual void SetVipGridRequiresUpdating() = 0;
};

}
