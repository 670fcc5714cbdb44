/*
 * Builds the race HUD under the UI root and stores each piece in the HUD script, which shows and
 * hides them in groups. Most pieces are a container at a fixed place holding pop items, so a whole
 * group can be handed over as one object. Buttons are wired to the HUD, the power-up GUI or the
 * active race state. The race flow must be built before this, and the returned HUD is needed by
 * the feeding step that adds the food row.
 */
#include "scenes/racing/RaceBoards.h"
#include "scenes/racing/RaceEffectsTemplates.h"
#include "scenes/racing/RaceSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "racing/hud/RacingViewGUICallerScript.h"
#include "racing/manager/RaceManager.h"
#include "racing/hud/ZoneParticleSpawner.h"
#include "racing/powerups/powerupGUINew.h"
#include "racing/results/FreeRunScoreUI.h"
#include "racing/results/ScoreboardGUI.h"
#include "racing/states/StateRaceActive.h"

#include "core/bars/BarController.h"
#include "core/bars/BarDisplay.h"
#include "core/bars/CurrencyDisplay.h"
#include "core/bars/IndicatorFlasher.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "ui/ButtonChecks.h"
#include "ui/UIFramework.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using RacingScripts::RacingViewGUICallerScript;
using RacingScripts::powerupGUINew;

namespace {

// Gives a group its own parent, so that it has one position and one object for the HUD to hold,
// while the items inside keep their own local positions.
GameObject& Container(GameObject& uiRoot, const char* name, Vector3 at) {
    GameObject& container = MakeChild(uiRoot, name);
    container.transform().SetLocalPosition(at);
    return container;
}

// A flasher on its own child, so that its loop does not take the item's pop-in fade.
IndicatorFlasher& Flasher(GameObject& parent) {
    GameObject& glow = MakeChild(parent, "Flash");
    glow.AddComponent<engine::ui::UISprite>().spriteName = "flash";
    auto& fade = glow.AddComponent<engine::ui::TweenAlpha>();
    fade.from = 1;
    fade.to = 0.2f;
    fade.duration = 0.5f;
    // The fade starts switched off, so the glow does not pulse from the moment it is made.
    fade.SetEnabled(false);
    return glow.AddComponent<IndicatorFlasher>();
}

// A power-up's button group: one pop button applying the kind, with its fuel meter.
void PowerupButton(GameObject& uiRoot, const char* name, void (powerupGUINew::*apply)(), Vector3 at, powerupGUINew& gui,
                   engine::Ref<GameObject>& button, engine::Ref<engine::ui::UISprite>& fuel) {
    // The two references at the end are outputs: the caller passes the GUI's own fields, and this
    // function fills them with the group and its fuel sprite.
    GameObject& group = Container(uiRoot, name, at);
    auto& tap = MakePopButton(group, "Button", "Label");
    // The label is found as the button's first child, so this relies on the order in which
    // MakePopButton creates children. The fuel meter is added afterwards and does not disturb that
    // index.
    tap.transform().GetChild(0)->GetComponent<DynamicLocalizedUILabel>()->SetText(name);
    tap.GetComponent<engine::ui::UIBoxCollider>()->size = {100, 100};
    tap.onClick.Add(gui, apply);
    auto& meter = MakeChild(tap.gameObject(), "Fuel").AddComponent<engine::ui::UISprite>();
    meter.spriteName = "fuel";
    // The stored object is the whole group, not the tappable button inside it.
    button = &group;
    fuel = meter;
}

}

RaceHud AddRaceHud(const RaceSceneParts& parts, const RaceFlow& flow) {
    const PlayScaffold& scaffold = parts.scaffold;
    GameObject& uiRoot = scaffold.uiRoot;
    GameObject& scripts = scaffold.scripts;
    // Both scripts sit on the scaffold's shared scripts object, and the HUD keeps a reference to
    // the power-up GUI.
    auto& gui = scripts.AddComponent<powerupGUINew>();
    auto& hud = scripts.AddComponent<RacingViewGUICallerScript>();
    // The flow's pointers may be null, so the links to the race and its active state are made only
    // when those exist.
    if (flow.race) flow.race->raceGUIManager = &hud;
    hud.powerupGUI = gui;
    hud.startButton = &parts.startButton;
    // The start button goes once pressed; the ready-up shows it again when a race may start.
    parts.startRace.onClick.Add(hud, &RacingViewGUICallerScript::HideStartButton);
    hud.gameStateWidget = &parts.gameStateWidget;

    // The scaffold's counters and bars move as the HUD's currency and bar groups.
    hud.uiGroup_CurrencyPanels = {&scaffold.counters};
    hud.uiGroup_Bars = {&scaffold.bars, &scaffold.playerBar};
    // This flasher sits on the energy bar and is kept by the HUD, unlike the one on the
    // out-of-energy warning further down, whose result is not stored.
    hud.energyBarIndicatorFlash = Flasher(scaffold.energyBar.gameObject());
    hud.xpBar = scaffold.barController;
    hud.xpBarDisplay = scaffold.horseXPBar;
    hud.currencyDisplay = scaffold.currency;

    // Home stays on screen: the player may leave the race scene at any moment.
    MakeButton("Home", uiRoot.transform(), "Home", hud, &RacingViewGUICallerScript::GoToMainScene, {0, -300, 0});
    // The buttons are placed relative to this container: Shop at x -520 and Gems 180 further
    // right, at -340. Both lead to the same message about buying at home.
    GameObject& buttons = Container(uiRoot, "RaceButtons", {-520, -300, 0});
    MakeButton("ShopButton", buttons.transform(), "Shop", hud, &RacingViewGUICallerScript::ShowBuyInHomeMessage, {0, 0, 0});
    MakeButton("BuyGemsButton", buttons.transform(), "Gems", hud, &RacingViewGUICallerScript::ShowBuyInHomeMessage, {180, 0, 0});
    hud.uiGroup_buttons = {&buttons};
    // The room chat's top-right group (preview, hide/show, open) moves as the HUD's chat group.
    hud.uiGroup_chat = {&parts.chat};

    // The HUD holds the container, while the label that shows the distance is on the pop item
    // inside it. The countdown below is built the same way.
    GameObject& distance = Container(uiRoot, "DistanceContainer", {0, 250, 0});
    MakePopItem(distance, "Distance").AddComponent<engine::ui::UILabel>();
    hud.freeRunDistanceContainer = &distance;

    GameObject& countdown = Container(uiRoot, "Countdown", {0, 60, 0});
    MakePopItem(countdown, "CountdownLabel").AddComponent<engine::ui::UILabel>();
    hud.countdownWidget = &countdown;

    GameObject& banner = Container(uiRoot, "ZoneBanner", {0, 160, 0});
    GameObject& level = MakePopItem(banner, "HorseLevel");
    MakeChild(level, "Multiplier").AddComponent<engine::ui::UILabel>();
    // The burst is spawned at the level item's own transform, so it appears where the multiplier
    // is shown.
    auto& burst = level.AddComponent<RacingScripts::ZoneParticleSpawner>();
    burst.particleEffect = kZoneBurstTemplate;
    burst.zoneParticleSpawnTransform = &level.transform();
    GameObject& zoneDistance = MakePopItem(banner, "Banner");
    MakeChild(zoneDistance, "ZoneDistance").AddComponent<engine::ui::UILabel>();
    // One container holds both the level and the distance item, so the HUD has a single object for
    // the whole zone banner.
    hud.freeRunZoneLabel = &banner;

    GameObject& outOfEnergy = Container(uiRoot, "OutOfEnergy", {0, -120, 0});
    GameObject& warning = MakePopItem(outOfEnergy, "NeedEnergy");
    // The text sits on a child of the warning item, and the HUD keeps the label itself so that its
    // wording can be set.
    hud.outOfEnergyText = MakeLocalizedLabel(MakeChild(warning, "NeedEnergyLabel"));
    Flasher(warning);
    hud.uiGroup_OutOfEnergy = {&outOfEnergy};

    GameObject& continuePanel = Container(uiRoot, "ContinuePanel", {0, -40, 0});
    auto& gems = MakePopButton(continuePanel, "ContinueButton", "ContinueLabel");
    // As with the power-up buttons, the label must be the first child; the gem cost is added after
    // this lookup.
    gems.transform().GetChild(0)->GetComponent<DynamicLocalizedUILabel>()->SetText("Continue");
    gems.GetComponent<engine::ui::UIBoxCollider>()->size = {200, 60};
    hud.continueButton = gems.gameObject().AddComponent<ButtonChecks>();
    // Pressing this continues the race through the active state. The advert button below gets no
    // click handler here, just the ButtonChecks the HUD holds.
    if (flow.active) gems.onClick.Add(*flow.active, &RacingScripts::StateRaceActive::ContinueRace);
    hud.gemContinueCost = MakeLabel("GemCost", gems.transform(), "", {0, -40, 0});
    auto& advert = MakePopButton(continuePanel, "AdContinueButton", "AdLabel");
    advert.transform().GetChild(0)->GetComponent<DynamicLocalizedUILabel>()->SetText("Watch");
    hud.adContinueButton = advert.gameObject().AddComponent<ButtonChecks>();
    GameObject& bar = MakePopItem(continuePanel, "ContinueBar");
    bar.AddComponent<engine::ui::UIProgressBar>();
    // The fraction label is made before BarDisplay is added, so it is already among the bar's
    // children by then.
    MakeChild(bar, "Fraction").AddComponent<engine::ui::UILabel>();
    hud.continueBar = bar.AddComponent<BarDisplay>();
    hud.uiGroup_ContinuePanel = {&continuePanel};

    // The jump touch area covers the screen under every button.
    GameObject& jump = Container(uiRoot, "JumpArea", {0, 0, 0});
    jump.AddComponent<engine::ui::UISprite>().depth = -10;
    jump.AddComponent<engine::ui::UIBoxCollider>().size = {1280, 720};
    auto& jumpButton = jump.AddComponent<engine::ui::UIButton>();
    // The screen itself is what the player taps: a button with no text of its own.
    jumpButton.icon = true;
    // The HUD gets the button itself and no click handler is added here.
    hud.horseInputTrigger = jumpButton;

    // The three groups stand in a column 120 apart; with touch boxes 100 high, 20 stays free
    // between neighbours.
    PowerupButton(uiRoot, "Boost", &powerupGUINew::ApplyBoost, {560, 0, 0}, gui, gui.boostButton, gui.boostFuelSprite);
    PowerupButton(uiRoot, "Magnet", &powerupGUINew::ApplyMagnet, {560, 120, 0}, gui, gui.magnetButton, gui.magnetFuelSprite);
    PowerupButton(uiRoot, "Shield", &powerupGUINew::ApplyShield, {560, -120, 0}, gui, gui.shieldButton, gui.shieldFuelSprite);

    GameObject& placement = Container(uiRoot, "PlacementBanner", {0, 200, 0});
    MakeLocalizedLabel(MakePopItem(placement, "PlacementLabel"));
    hud.placementTextGUITransform = &placement;
    // The same board goes to the HUD, its scoreboard group and the UI framework, so all three
    // refer to one object.
    auto& board = AddRaceScoreboard(uiRoot);
    hud.scoreBoardGUI = board;
    hud.uiGroup_Scoreboard = {&board.gameObject()};
    scaffold.framework.scoreBoardGUI = board;
    hud.freeRunScoreUI = AddFreeRunBoard(uiRoot);
    // An empty container serves purely as a position for the quest particles.
    hud.questParticleSpawnPos = &Container(uiRoot, "QuestParticles", {0, 100, 0}).transform();
    return {hud};
}

}
