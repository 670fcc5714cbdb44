#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string_view>

class DynamicLocalizedUILabel;

namespace engine {
class Transform;
class GameObject;
namespace anim {
class Animator;
}
namespace ui {
class UIButton;
class UILabel;
class UISprite;
}
}

namespace QuillmoorGames::Stallwend::MainScene {

class DisplayHorseAnimator;

// One card of the horse shop: a turning preview of the horse, its name and stable level, and
// either its horseshoe price with the buy button or the lock that holds it back (player level,
// VIP level or the event-reward mark), with an early gem unlock where offered.
class BuyHorsePanel : public engine::Behaviour {
public:
    static constexpr const char* TEMPLATE = "BuyHorsePanel";
    static constexpr const char* OPEN_SPRITE = "panel";
    static constexpr const char* OPEN_TINT = "#FFB2FAFF";
    static constexpr const char* LOCKED_SPRITE = "isolated_panel_violet";
    static constexpr float TRICK_MIN_WAIT = 5.0f;
    static constexpr float TRICK_MAX_WAIT = 12.0f;

    engine::Ref<engine::Transform> horseModelSpawnPos;
    engine::Ref<DynamicLocalizedUILabel> horseName;
    engine::Ref<engine::ui::UILabel> stableLevelRequired;
    engine::Ref<engine::ui::UILabel> costToBuy;
    engine::Ref<engine::ui::UIButton> buyButton;
    engine::Ref<engine::GameObject> questLevelReqParent;
    engine::Ref<engine::ui::UILabel> questLevelRequired;
    engine::Ref<engine::GameObject> vipLevelReqParent;
    engine::Ref<engine::ui::UILabel> vipLevelRequired;
    engine::Ref<engine::GameObject> eventRewardLabel;
    engine::Ref<engine::ui::UILabel> gemUnlockCostLabel;
    engine::Ref<engine::ui::UIButton> gemUnlockButton;
    int occupyingHorseCurveIndex = 0;

    void SetCost(int cost);
    void SetHorseLocked();
    void SetQuestLevelRequired(int level);
    void SetVipLevelRequired(int level);
    void SetAsEventReward();
    void SetGemCost(int value);
    void SetHorseName(std::string_view name);
    void SetStableLevel(int level);
    void SetHorseToAnimate(engine::anim::Animator* horseAnim, bool flyingHorse);

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
private:
    void SetBackground(const char* sprite, bool gradient, const char* tint);
};

}
