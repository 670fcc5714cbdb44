#pragma once

#include "mainscene/stables/LikesReset.h"
#include "mainscene/world/HorseLikes.h"
#include "online/common/PeerCalls.h"
#include "online/likes/LikesModel.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine::audio {
struct AudioClip;
}
namespace engine::net {
class NetworkView;
}

namespace QuillmoorGames::Stallwend {

class LikesUI;
class OversightModel;

// The likes of the main scene: publishes the selected horse's count as the player property
// "likesCount", gives likes to other players' horses and takes the likes they give (at most
// ten a day from each other player of the room, on the horse selected when one arrives).
class LikesController : public engine::Behaviour, public MainScene::HorseLikes, public MainScene::LikesReset {
public:
    static constexpr const char* LIKES_PROPERTY_KEY = "likesCount";
    static constexpr const char* AddLikeToCurrentHorseRPC = "AddLikeToCurrentHorse";
    static constexpr const char* NO_LIKES_LEFT_TERM = "InfoLabel_NoLikesLeft";
    static constexpr int VIEW_ID = 902;

    std::shared_ptr<const engine::audio::AudioClip> likeSound;

    LikesController();

    void UpdateLikesCount() override;
    void UpdateRemainingLikes() override;
    void HorseChanged();
    // False when nothing was given: no likes left, or the viewed horse is gone, has no owner
    // in the room or is the player's own.
    bool GiveLikeToHorse(engine::net::NetworkView* view);
    void ResetLikesForHorse(int horseID) override;

    LikesModel* likesModel() const { return model.get(); }
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    void AddLikeToCurrentHorse();
    void OnLikesCountChanged(LikesModel&, const IntIdEventArgs& e);

    std::unique_ptr<LikesModel> model;
    engine::Ref<LikesUI> likesUI;
    engine::Ref<OversightModel> oversightModel;
    PeerDailyAllowance likesTaken{LikesModel::NUM_LIKES_PER_DAY};
};

}
