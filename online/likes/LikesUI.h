#pragma once

#include "mainscene/shell/LikesPanel.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine::net {
class NetworkView;
}
namespace engine::ui {
class UILabel;
}

namespace QuillmoorGames::Stallwend {

class LikesController;
class UIFramework;

// The like panel of the follow view on another player's horse: its owner's published count,
// the like button, the player's own horse's count and the likes left today. The panel's
// items are the children of its object.
class LikesUI : public engine::Behaviour, public MainScene::LikesPanel {
public:
    std::string likePrefab = "LikeEffect";
    engine::Ref<engine::GameObject> likeHorseButton;
    engine::Ref<engine::ui::UILabel> myHorseLikes;
    engine::Ref<engine::ui::UILabel> remainingLikes;

    void Show() override;
    void Hide() override;
    void SetHorseBeingViewed(engine::GameObject& horse) override;
    void LikeHorse();
    void UpdateMyHorseLikes(int count);
    void UpdateRemainingLikes(int num);
    void UpdateTheirHorseLikes();

    int observedHorseLikes() const { return observedHorseLikes_; }
    // The owner's published count, read with a type check: missing, not an integer or
    // negative reads 0.
    static int PublishedLikes(const engine::net::NetworkView* view);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;

private:
    UIFramework* Framework();

    engine::Ref<engine::ui::UILabel> theirHorseLikes;
    engine::Ref<engine::net::NetworkView> observedHorsePhotonView;
    int observedHorseLikes_ = 0;
    UIFramework* uiFramework = nullptr;
    engine::Ref<LikesController> likesController;
};

}
