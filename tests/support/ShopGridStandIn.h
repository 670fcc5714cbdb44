#pragma once

#include "core/hub/ShopGridFlags.h"

namespace test {

// A shop controller whose grids never wait for a rebuild; tests that count the flags derive
// from it and implement the two setters.
struct ShopGridStandIn : QuillmoorGames::Stallwend::ShopGridFlags {
    engine::Event<> refreshing, refreshed;
    bool normalPanelsrequireUpdating() const override { return false; }
    bool vipGridRequiresUpdating() const override { return false; }
    void RefreshNormalHorsePanels() override {}
    void RefreshVIPHorsesIfRequired() override {}
    engine::Event<>& RefreshingPanels() override { return refreshing; }
    engine::Event<>& PanelsRefreshed() override { return refreshed; }
};

}
