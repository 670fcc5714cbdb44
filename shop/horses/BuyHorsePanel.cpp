/*
 * Switches a shop card between its looks: for sale, or locked by player level, by VIP level or as
 * an event reward. SetCost and the three named lock setters each show their own parts and hide the
 * marks of the others, so a card that changes state keeps no stale mark. The gem unlock is laid
 * over a lock afterwards. Nothing is checked here: the caller decides which state applies and
 * passes the numbers to show.
 */
#include "shop/horses/BuyHorsePanel.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "mainscene/levelup/DisplayHorseAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/math/Color.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

// Switches a GameObject directly, and for a component the object it sits on. An unset reference is
// skipped.
template <class T>
void Show(const engine::Ref<T>& part, bool shown) {
    if (T* p = part.Get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            p->SetActive(shown);
        else
            p->gameObject().SetActive(shown);
    }
}

void Write(const engine::Ref<engine::ui::UILabel>& label, int value) {
    if (auto* l = label.Get()) l->SetText(std::to_string(value));
}

}

// Also hides the gem button, so a card that was just unlocked with gems drops that offer when it
// turns to its horseshoe price.
void BuyHorsePanel::SetCost(int cost) {
    Show(questLevelReqParent, false);
    Show(vipLevelReqParent, false);
    Show(eventRewardLabel, false);
    Show(gemUnlockButton, false);
    Show(buyButton, true);
    Write(costToBuy, cost);
    SetBackground(OPEN_SPRITE, true, OPEN_TINT);
}

// The half that all locks share. It leaves the three lock marks as they are, so each caller sets
// them itself.
void BuyHorsePanel::SetHorseLocked() {
    Show(buyButton, false);
    SetBackground(LOCKED_SPRITE, false, nullptr);
}

void BuyHorsePanel::SetQuestLevelRequired(int level) {
    SetHorseLocked();
    Show(vipLevelReqParent, false);
    Show(eventRewardLabel, false);
    Show(questLevelReqParent, true);
    Write(questLevelRequired, level);
}

void BuyHorsePanel::SetVipLevelRequired(int level) {
    SetHorseLocked();
    Show(questLevelReqParent, false);
    Show(eventRewardLabel, false);
    Show(vipLevelReqParent, true);
    Write(vipLevelRequired, level);
}

void BuyHorsePanel::SetAsEventReward() {
    engine::Log::Info("BuyHoresePanel SetAsEventReward() called");
    SetHorseLocked();
    Show(questLevelReqParent, false);
    Show(vipLevelReqParent, false);
    Show(eventRewardLabel, true);
}

// Call it after a lock setter, not before SetCost, which hides the button again.
void BuyHorsePanel::SetGemCost(int value) {
    Write(gemUnlockCostLabel, value);
    Show(gemUnlockButton, true);
}

void BuyHorsePanel::SetHorseName(std::string_view name) {
    if (auto* label = horseName.Get()) label->SetTextFromTerm(name);
}

void BuyHorsePanel::SetStableLevel(int level) { Write(stableLevelRequired, level); }

void BuyHorsePanel::SetHorseToAnimate(engine::anim::Animator* horseAnim, bool flyingHorse) {
    if (auto* animator = GetComponent<DisplayHorseAnimator>())
        animator->SetHorseToAnimate(horseAnim, TRICK_MIN_WAIT, TRICK_MAX_WAIT, flyingHorse);
}

// A null tint means white, which is what the locked look uses.
void BuyHorsePanel::SetBackground(const char* sprite, bool gradient, const char* tint) {
    auto* background = GetComponent<engine::ui::UISprite>();
    if (!background) return;
    background->spriteName = sprite;
    background->applyGradient = gradient;
    // Dropping the first character turns "#FFB2FAFF" into "FFB2FAFF" for FromHex; a text that
    // can't be parsed falls back to white. A tint that isn't null must have at least one
    // character, or substr throws.
    background->color = tint ? engine::Color::FromHex(std::string_view(tint).substr(1)).value_or(engine::Color::white) : engine::Color::white;
}

void BuyHorsePanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("horseModelSpawnPos", horseModelSpawnPos).Need("horseName", horseName)
        .Need("stableLevelRequired", stableLevelRequired).Need("costToBuy", costToBuy).Need("buyButton", buyButton)
        .Need("questLevelReqParent", questLevelReqParent).Need("questLevelRequired", questLevelRequired)
        .Need("vipLevelReqParent", vipLevelReqParent).Need("vipLevelRequired", vipLevelRequired)
        .Need("eventRewardLabel", eventRewardLabel).Need("gemUnlockCostLabel", gemUnlockCostLabel)
        .Need("gemUnlockButton", gemUnlockButton);
}

}
