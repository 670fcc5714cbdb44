/*
 * Builds the likes feature in two separate pieces: a top-level object with the controller, its
 * network view and its sound, and a panel under the UI root with the like button and two counters.
 * LikesUI keeps references to the button and the two number labels, while the titles beside them
 * are plain text that nothing holds on to.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "online/likes/LikesController.h"
#include "online/likes/LikesUI.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;
using engine::GameObject;

void AddMainLikes(const MainSceneParts& parts) {
    GameObject& likes = GameObject::Create("Likes");
    // The ID is the controller's own constant, not a generated one, so the view has the same ID
    // whenever the scene is built.
    likes.AddComponent<engine::net::NetworkView>().SetViewID(LikesController::VIEW_ID);
    likes.AddComponent<LikesController>().likeSound = engine::audio::AudioClip::Create("likeSound", 0.5f);

    GameObject& panel = MakeGroup("LikesPanel", parts.scaffold.uiRoot.transform(), {-440, 150, 0});
    auto& ui = panel.AddComponent<LikesUI>();
    GameObject& likeItem = MakePopItem(panel, "LikeHorseItem");
    auto& button = MakeButton("LikeHorseButton", likeItem.transform(), "0", ui, &LikesUI::LikeHorse, {0, 0, 0});
    ui.likeHorseButton = engine::Ref<GameObject>(&button.gameObject());
    GameObject& mineItem = MakePopItem(panel, "MyHorseLikesItem");
    MakeLabel("MyHorseLikesTitle", mineItem.transform(), "Your horse", {-60, -50, 0});
    ui.myHorseLikes = engine::Ref<engine::ui::UILabel>(&MakeLabel("MyHorseLikes", mineItem.transform(), "0", {60, -50, 0}));
    GameObject& leftItem = MakePopItem(panel, "RemainingLikesItem");
    MakeLabel("RemainingLikesTitle", leftItem.transform(), "Likes left", {-60, -90, 0});
    // The "10" here, like the zeros above, is only the text the label is created with; no count is
    // stored by this code.
    ui.remainingLikes =
        engine::Ref<engine::ui::UILabel>(&MakeLabel("RemainingLikes", leftItem.transform(), "10", {60, -90, 0}));
}

}
