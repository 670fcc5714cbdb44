/*
 * Registers the templates for the like effect, the rating panel, the feedback particles and the
 * promotion card, and builds a small scene for trying the like counter. Each template is a lambda
 * that fills the root it is given. Where a button calls a method of a component, the component is
 * added first, because the button is bound to that very instance.
 */
#include "scenes/parts/GameParts.h"

#include "scenes/PanelKit.h"
#include "scenes/PlayScaffold.h"
#include "scenes/SceneKit.h"

#include "online/feedback/GamePromoDisplay.h"
#include "online/feedback/RateUsPanel.h"
#include "online/likes/TempLikeGUI.h"

#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "core/labels/DynamicLocalizedUILabel.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;
using engine::GameObject;

// The templates of the social features: the like effect, the rating panel, the feedback's
// particles and the promotion tab's card.
void RegisterSocialParts(engine::Runtime& runtime) {
    auto& templates = runtime.GetTemplates();
    templates.Register("LikeEffect", [](GameObject& root) {
        // The "+1" is a child of the heart, so it moves and scales with it.
        GameObject& heart = MakePopItem(root, "Heart");
        MakeLabel("Plus", heart.transform(), "+1", {0, 40, 0}, 6);
    });
    templates.Register(RateUsPanel::TEMPLATE, [](GameObject& root) {
        // The panel must exist before the two buttons, which take it as the target of RateUs and
        // Close. Each button has a pop item of its own as parent.
        auto& panel = root.AddComponent<RateUsPanel>();
        MakeWindow(root, QuillmoorGames::Stallwend::ViewTake::Nothing);
        MakeLabel("RateUsText", MakePopItem(root, "RateUsTextItem").transform(), "Would you rate us in the store?",
                  {0, 80, 0}, 8);
        MakeButton("RateUsButton", MakePopItem(root, "RateUsItem").transform(), "Rate", panel, &RateUsPanel::RateUs, {-100, -40, 0}, 8);
        MakeButton("RateUsClose", MakePopItem(root, "RateUsCloseItem").transform(), "Close", panel, &RateUsPanel::Close,
                   {100, -40, 0}, 8);
    });
    templates.Register("WonParticles", [](GameObject& root) { root.AddComponent<engine::render::ParticleSystem>(); });
    templates.Register(QuillmoorGames::GamePromoDisplay::TEMPLATE, [](GameObject& root) {
        auto& card = root.AddComponent<QuillmoorGames::GamePromoDisplay>();
        auto& icon = MakeChild(root, "Icon").AddComponent<engine::ui::UISprite>();
        auto& image = MakeChild(root, "PromoImage").AddComponent<engine::ui::UISprite>();
        card.icon = engine::Ref<engine::ui::UISprite>(&icon);
        card.promoImage = engine::Ref<engine::ui::UISprite>(&image);
        card.title = engine::Ref<DynamicLocalizedUILabel>(&MakeLocalizedLabel(MakeChild(root, "Title")));
        card.description = engine::Ref<DynamicLocalizedUILabel>(&MakeLocalizedLabel(MakeChild(root, "Description")));
        // No click method is bound here, unlike on the rating panel's buttons. The card gets the
        // button through this field, and the click's action has to be attached from there.
        card.downloadButton =
            engine::Ref<engine::ui::UIButton>(&MakeButton("Download", root.transform(), "Download", {0, -80, 0}));
    });
}

// The like counter on its own, in a scene of its own: a like button and the effect.
void BuildTempLikeTestScene(engine::Scene& scene) {
    // The scaffold comes first because it supplies the UI root that the like object hangs from.
    const PlayScaffold scaffold = AddPlayScaffold(scene);
    GameObject& object = GameObject::Create("TempLike", &scaffold.uiRoot.transform());
    auto& like = object.AddComponent<TempLikeGUI>();
    // The caption starts at "0", the count before the first like.
    auto& button = MakeButton("LikeButton", object.transform(), "0", like, &TempLikeGUI::Like, {0, 0, 0});
    // The field holds the button's object, not its UIButton component.
    like.likeButton = engine::Ref<GameObject>(&button.gameObject());
}

}
