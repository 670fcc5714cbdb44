/*
 * Connects the stored like counts, the like panel and the other players in the room. A like given
 * goes out as a remote call to the horse's owner and uses up one of today's. A like received is
 * counted for the selected horse, and the model's LikesCountChanged then leads to the new count
 * being published and shown. Awake finds the partners and creates the model; until it has run, the
 * updates and GiveLikeToHorse have no effect.
 */
#include "online/likes/LikesController.h"

#include "core/hub/OversightModel.h"
#include "core/sound/SoundManager.h"
#include "online/chat/Chat.h"
#include "online/likes/LikesUI.h"

#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"

#include <cstdint>
#include <string>

namespace QuillmoorGames::Stallwend {

LikesController::LikesController() { RegisterMethod(AddLikeToCurrentHorseRPC, &LikesController::AddLikeToCurrentHorse); }

void LikesController::Awake() {
    oversightModel = engine::Ref<OversightModel>(FindObjectOfType<OversightModel>());
    likesUI = engine::Ref<LikesUI>(FindObjectOfType<LikesUI>());
    model = std::make_unique<LikesModel>(runtime().GetArrayPrefs(), runtime().GetProtectedPrefs());
    model->LikesCountChanged.Subscribe(*this, [this](LikesModel& m, const IntIdEventArgs& e) { OnLikesCountChanged(m, e); });
}

void LikesController::UpdateLikesCount() {
    auto* hub = oversightModel.Get();
    if (!hub || !model) return;
    const int count = model->GetLikesForHorse(hub->SelectedHorse());
    // Sent as an int32 because LikesUI::PublishedLikes asks for that type and reads 0 for anything
    // else.
    runtime().Single<engine::net::Client>().SetLocalPlayerProperties(
        {{LIKES_PROPERTY_KEY, engine::net::Value(std::int32_t{count})}});
    if (auto* ui = likesUI.Get()) ui->UpdateMyHorseLikes(count);
}

void LikesController::UpdateRemainingLikes() {
    if (!model) return;
    if (auto* ui = likesUI.Get()) ui->UpdateRemainingLikes(model->GetLikesRemainingToday());
}

void LikesController::HorseChanged() {
    UpdateLikesCount();
    UpdateRemainingLikes();
}

bool LikesController::GiveLikeToHorse(engine::net::NetworkView* view) {
    if (!model) return false;
    // This check must come before LikeUsed: it also renews the allowance when a new day has begun.
    if (model->GetLikesRemainingToday() <= 0) {
        if (auto* hub = oversightModel.Get()) hub->ShowInfo(NO_LIKES_LEFT_TERM);
        return false;
    }
    const engine::net::PlayerPtr owner = view ? view->owner() : nullptr;
    if (!owner || owner->IsLocal()) {
        engine::Log::Warning(std::string("likes: ") + (!view    ? "the viewed horse is gone"
                                                      : !owner ? "the viewed horse's owner has left"
                                                               : "the viewed horse is the player's own") +
                             "; no like given");
        return false;
    }
    // The call goes on this controller's own view, to the owner alone.
    if (auto* own = GetComponent<engine::net::NetworkView>()) own->RPC(AddLikeToCurrentHorseRPC, owner);
    if (Chat* chat = Chat::Instance()) chat->SendLikeMessageToPlayer(owner);
    // Counted as used once the checks above have passed; nothing here waits for an answer from the
    // owner.
    model->LikeUsed();
    UpdateRemainingLikes();
    if (auto* sound = SoundManager::Instance(); sound && likeSound) sound->PlayOnce(likeSound);
    return true;
}

void LikesController::ResetLikesForHorse(int horseID) {
    if (model) model->ResetLikesForHorse(horseID);
}

void LikesController::AddLikeToCurrentHorse() {
    auto sender = PeerCalls::OtherPlayerSending(runtime(), AddLikeToCurrentHorseRPC);
    auto* hub = oversightModel.Get();
    if (!sender || !hub || !model) return;
    // The sender's allowance is drawn on only after hub and model are known to be there, so a call
    // that arrives without them costs the sender nothing.
    if (!likesTaken.Take(*sender)) {
        engine::Log::Warning("likes: a like from player " + std::to_string(sender->ActorNumber()) +
                             " over today's allowance ignored");
        return;
    }
    model->AddLikeToHorse(hub->SelectedHorse());
}

void LikesController::OnLikesCountChanged(LikesModel&, const IntIdEventArgs& e) {
    // A change to a slot that is not selected is not published, as the property describes the
    // selected horse alone.
    if (auto* hub = oversightModel.Get(); hub && e.ID == hub->SelectedHorse()) UpdateLikesCount();
}

void LikesController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("likeSound", likeSound);
}

}
