/*
 * Shows and updates the like panel and passes a like on to LikesController. SetHorseBeingViewed
 * reads the owner's published count into observedHorseLikes_, which LikeHorse raises by one and
 * the label shows. The remaining likes and the player's own count are pushed in by the controller.
 * Start looks up the controller and the count label, then moves the panel out.
 */
#include "online/likes/LikesUI.h"

#include "online/likes/LikesController.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkView.h"
#include "engine/ui/UILabel.h"

#include <cstdint>
#include <string>

namespace QuillmoorGames::Stallwend {

namespace {
constexpr float kLikeEffectDelay = 0.01f;
}

void LikesUI::Start() {
    likesController = engine::Ref<LikesController>(FindObjectOfType<LikesController>());
    Framework();
    // The other horse's count is the label on the button's first child; without one its text is
    // simply not updated.
    if (auto* button = likeHorseButton.Get(); button && button->transform().childCount() > 0)
        theirHorseLikes = engine::Ref<engine::ui::UILabel>(
            button->transform().GetChild(0)->gameObject().GetComponent<engine::ui::UILabel>());
    Hide();
}

UIFramework* LikesUI::Framework() {
    // The main view may hide the panel before the panel's own start.
    if (!uiFramework) uiFramework = FindObjectOfType<UIFramework>();
    return uiFramework;
}

void LikesUI::Show() {
    UpdateTheirHorseLikes();
    if (auto* framework = Framework()) framework->MoveIn(gameObject(), UIFramework::standardMoveInDelay);
}

void LikesUI::Hide() {
    if (auto* framework = Framework()) framework->MoveOut(gameObject());
}

int LikesUI::PublishedLikes(const engine::net::NetworkView* view) {
    const engine::net::PlayerPtr owner = view ? view->owner() : nullptr;
    if (!owner) return 0;
    const auto count = owner->Get<std::int32_t>(LikesController::LIKES_PROPERTY_KEY);
    return count && *count > 0 ? *count : 0;
}

void LikesUI::SetHorseBeingViewed(engine::GameObject& horse) {
    auto* view = horse.GetComponent<engine::net::NetworkView>();
    // The view may sit on a parent of the horse object; if none is found the count reads 0 and
    // LikeHorse gives nothing.
    if (!view) view = horse.GetComponentInParent<engine::net::NetworkView>();
    observedHorsePhotonView = engine::Ref<engine::net::NetworkView>(view);
    observedHorseLikes_ = PublishedLikes(view);
    UpdateTheirHorseLikes();
}

void LikesUI::LikeHorse() {
    auto* controller = likesController.Get();
    if (!controller || !controller->GiveLikeToHorse(observedHorsePhotonView.Get())) return;
    // Raised here without waiting for the owner to publish: a count of 4 shows 5 at once, and the
    // next SetHorseBeingViewed reads the published value again.
    ++observedHorseLikes_;
    UpdateTheirHorseLikes();
    auto* button = likeHorseButton.Get();
    if (!button) return;
    // Framework() in the condition fills uiFramework, so the pointer used below is not null.
    if (auto* effect = Instantiate(likePrefab, &button->transform()); effect && Framework())
        uiFramework->MoveIn(*effect, kLikeEffectDelay);
}

void LikesUI::UpdateMyHorseLikes(int count) {
    if (auto* label = myHorseLikes.Get()) label->SetText(std::to_string(count));
}

void LikesUI::UpdateRemainingLikes(int num) {
    if (auto* label = remainingLikes.Get()) label->SetText(std::to_string(num));
}

void LikesUI::UpdateTheirHorseLikes() {
    if (auto* label = theirHorseLikes.Get()) label->SetText(std::to_string(observedHorseLikes_));
}

void LikesUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("likePrefab", likePrefab).Need("likeHorseButton", likeHorseButton)
        .Need("myHorseLikes", myHorseLikes).Need("remainingLikes", remainingLikes);
}

}
