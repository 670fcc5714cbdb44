#pragma once

#include "engine/core/Event.h"

namespace QuillmoorGames::Stallwend {

// The shop controller on the hub's object: its grids are rebuilt when the shop opens next.
// The hub flags its normal panels on a level-up, the VIP controller its VIP grid; the main view
// waits for a rebuild before it opens the horse shop.
class ShopGridFlags {
public:
    virtual ~ShopGridFlags() = default;
    virtual void SetNormalPanelsRequireUpdating() = 0;
    virtual void SetVipGridRequiresUpdating() = 0;
    virtual bool normalPanelsrequireUpdating() const = 0;
    virtual bool vipGridRequiresUpdating() const = 0;
    // Raises RefreshingPanels and rebuilds the horse panels, ending with PanelsRefreshed.
    virtual void RefreshNormalHorsePanels() = 0;
    // The same for the VIP grid when it is flagged (clearing the flag); otherwise nothing.
    virtual void RefreshVIPHorsesIfRequired() = 0;
    virtual engine::Event<>& RefreshingPanels() = 0;
    virtual engine::Event<>& PanelsRefreshed() = 0;
};

}
