/*
 * Fills template roots for the horse shop's buy card, its flying-preview button and the main
 * view's offer button. Each builder adds the engine components, creates the children and hands
 * them to the card or button component's fields, so that component can later change texts and
 * visibility without searching for them. RegisterShopParts ties each builder to its template name.
 * It also enters the offer table with the profile reset.
 */
#include "scenes/parts/GameParts.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/flow/ProfileReset.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/labels/ShowTerm.h"
#include "mainscene/levelup/DisplayHorseAnimator.h"
#include "shop/horses/BuyHorsePanel.h"
#include "shop/offers/OfferButton.h"
#include "shop/offers/OfferTable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// Parents the new group to the card, so the labels made under it are shown and hidden with one
// switch on the group.
GameObject& Group(GameObject& card, const char* name, Vector3 at) {
    GameObject& group = MakeGroup(name, card.transform(), at);
    return group;
}

// A horse card: the preview's stand, name, stable level, the buy button showing the price,
// the three locks and the gem unlock button showing its price.
void BuildBuyHorsePanel(GameObject& root) {
    auto& background = root.AddComponent<engine::ui::UISprite>();
    background.size = {200.0f, 260.0f};
    auto& card = root.AddComponent<BuyHorsePanel>();
    root.AddComponent<DisplayHorseAnimator>();
    card.horseModelSpawnPos = &MakeGroup("HorseModelSpawnPos", root.transform(), Vector3(0, 40, 0)).transform();
    GameObject& name = MakeChild(root, "HorseName");
    name.transform().SetLocalPosition(Vector3(0, 110, 0));
    card.horseName = MakeLocalizedLabel(name);
    MakeTermLabel("StableLevelHeader", root.transform(), "Shop_StableLevel", Vector3(-40, -60, 0));
    card.stableLevelRequired = MakeLabel("StableLevel", root.transform(), "", Vector3(40, -60, 0));
    auto& buy = MakeButton("BuyButton", root.transform(), "", Vector3(0, -100, 0));
    card.buyButton = buy;
    // The price goes on the buy button's own caption, reached as its first child. This relies on
    // MakeButton putting the label at index 0, and the gem button below does the same.
    card.costToBuy = buy.transform().GetChild(0)->GetComponent<engine::ui::UILabel>();
    // The level lock, the VIP lock and the event label all sit at (0, -100), the buy button's own
    // spot. They are alternatives to it, and two shown together would overlap.
    GameObject& level = Group(root, "LevelLock", Vector3(0, -100, 0));
    MakeTermLabel("LevelLockHeader", level.transform(), "Shop_PlayerLevelRequired", Vector3(-30, 0, 0));
    card.questLevelRequired = MakeLabel("LevelRequired", level.transform(), "", Vector3(60, 0, 0));
    card.questLevelReqParent = level;
    GameObject& vip = Group(root, "VipLock", Vector3(0, -100, 0));
    MakeTermLabel("VipLockHeader", vip.transform(), "Shop_VipLevelRequired", Vector3(-30, 0, 0));
    card.vipLevelRequired = MakeLabel("VipLevelRequired", vip.transform(), "", Vector3(60, 0, 0));
    card.vipLevelReqParent = vip;
    // The field takes the label's whole object, not the label, so it can be switched on and off
    // like the two lock groups.
    card.eventRewardLabel = MakeTermLabel("EventReward", root.transform(), "Shop_EventReward", Vector3(0, -100, 0)).gameObject();
    // The gem button sits 40 below the shared spot, so it can show together with a lock.
    auto& gem = MakeButton("GemUnlockButton", root.transform(), "", Vector3(0, -140, 0));
    card.gemUnlockButton = gem;
    card.gemUnlockCostLabel = gem.transform().GetChild(0)->GetComponent<engine::ui::UILabel>();
    // These four start hidden while the buy button stays active, so a new card shows the buy
    // button until something switches them.
    for (GameObject* part : {&level, &vip, card.eventRewardLabel.Get(), &gem.gameObject()}) part->SetActive(false);
}

void BuildFlyingPreviewButton(GameObject& root) {
    root.transform().SetLocalPosition(Vector3(70, 110, 0));
    auto& sprite = root.AddComponent<engine::ui::UISprite>();
    sprite.spriteName = "video_button";
    sprite.size = {40.0f, 40.0f};
    sprite.depth = 5;
    // The tap area copies the sprite's size as it is now, 40 by 40. Setting the sprite's size
    // after this line would leave the collider behind.
    root.AddComponent<engine::ui::UIBoxCollider>().size = sprite.size;
    root.AddComponent<engine::ui::UIButton>();
    ShowTerm(MakeLabel("Label", root.transform(), "", {}, 6).gameObject(), "Shop_WatchFlying");
}

// The main view's button of an offer group: its picture and its title.
void BuildOfferButton(GameObject& root) {
    // No sprite name is set here, unlike on the preview button. The picture is reached through the
    // button's image field.
    auto& sprite = root.AddComponent<engine::ui::UISprite>();
    sprite.size = {90.0f, 90.0f};
    sprite.depth = 5;
    root.AddComponent<engine::ui::UIBoxCollider>().size = sprite.size;
    root.AddComponent<engine::ui::UIButton>();
    auto& button = root.AddComponent<OfferButton>();
    button.image = sprite;
    button.descLabel = MakeLocalizedLabel(MakeChild(root, "Label"));
}

}

// The horse shop's card and flying-preview button, the offer button, and the offer table as
// a mirror that the full reset drops.
void RegisterShopParts(engine::Runtime& runtime) {
    auto& templates = runtime.GetTemplates();
    templates.Register(BuyHorsePanel::TEMPLATE, BuildBuyHorsePanel);
    templates.Register(kFlyingHorsePreviewTemplate, BuildFlyingPreviewButton);
    templates.Register(OfferButton::TEMPLATE, BuildOfferButton);
    runtime.Single<ProfileReset>().DropOnWipe<OfferTable>();
}

}
