#pragma once

#include "core/banks/VipPointsBank.h"
#include "engine/core/Behaviour.h"

#include <memory>

namespace QuillmoorGames::Stallwend {

class ShopGridFlags;
class UIFramework;

// Owns the scene's VIP points bank, unlocks the VIP horses whenever the VIP level is reached
// or rises, and shows or hides the VIP bar (its own object).
class VipPointsController : public engine::Behaviour {
public:
    ~VipPointsController() override;

    VipPointsBank& Bank() const { return *bank; }
    bool vipBarShowing() const { return vipBarShowing_; }

    void GrantVipLevelRewards(int level);
    void ShowVipBar();
    void HideVipBar();

    void Awake() override;

private:
    std::unique_ptr<VipPointsBank> bank;
    engine::Ref<UIFramework> uiFramework;
    engine::Ref<ShopGridFlags> shopController;
    bool vipBarShowing_ = false;
};

}
