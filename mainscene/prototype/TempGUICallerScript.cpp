/*
 * Registers the scene's UI operations under string names and carries them out by moving panel
 * groups and single anchors through the UIFramework component on the same object. Screens open by
 * moving group 1 out and something else in, and closing reverses that. Later steps go through
 * Invoke, which finds them by the names registered in Awake, so Awake has to run first. Many
 * operations begin by asking CanChange, which reads a flag on the framework. shopMode remembers
 * the shop tab and lastDialog the dialog opened last.
 */
#include "mainscene/prototype/TempGUICallerScript.h"

#include "core/flow/TransDDOL.h"
#include "ui/DialogPanel.h"
#include "ui/TimeDelayUI.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

using QuillmoorGames::Stallwend::TransDDOL;
using QuillmoorGames::Stallwend::UIFramework;

namespace {

// Reads the text at the moment of the call. A missing button or label gives an empty string, which
// ButtonClick matches to nothing.
std::string LabelOf(const engine::Ref<engine::ui::UIButton>& button) {
    const auto* label = button ? button->label() : nullptr;
    return label ? label->text() : std::string();
}

}

void TempGUICallerScript::Awake() {
    // Replaces whatever was assigned to the field before. With no framework the moves of groups
    // and anchors are skipped, as their callers test for it.
    uiFramework = GetComponent<UIFramework>();
    standardMoveInDelay = 0.25f;
    // The tagged objects are collected once and later only switched on and off, so one created
    // afterwards is not included.
    for (auto* object : engine::GameObject::FindGameObjectsWithTag(SHOP_HORSES_TAG)) shopHorses.emplace_back(object);
    for (auto* object : engine::GameObject::FindGameObjectsWithTag(SHOP_BUNDLES_TAG))
        shopBundleHorses.emplace_back(object);

    // n is captured by value, so each of the eighteen names keeps its own group: "MoveInGroup4"
    // runs MoveInGroup(4). ShowPostRace books its later steps by these names.
    for (int n = 1; n <= 6; ++n) {
        const std::string number = std::to_string(n);
        // The comma expression runs the void call and then yields true as the handler's result.
        RegisterMethod("MoveInGroup" + number, [this, n](const engine::MethodArgs&) { return MoveInGroup(n), true; });
        RegisterMethod("MoveOutGroup" + number, [this, n](const engine::MethodArgs&) { return MoveOutGroup(n), true; });
        RegisterMethod("DeactivateGroup" + number,
                       [this, n](const engine::MethodArgs&) { return DeactivateGroup(n), true; });
    }
    using T = TempGUICallerScript;
    // The explicit std::pair on the first row gives the list its element type and the plain braced
    // rows convert to it, so whichever row stands first must spell it out. Each method must be a
    // void member without arguments.
    for (auto [name, method] :
         {std::pair{"MoveInUiGroupShopHorses", &T::MoveInUiGroupShopHorses},
          {"MoveOutUiGroupShopHorses", &T::MoveOutUiGroupShopHorses},
          {"MoveInUiGroupShopBundles", &T::MoveInUiGroupShopBundles},
          {"MoveOutUiGroupShopBundles", &T::MoveOutUiGroupShopBundles},
          {"MoveInUiGroupShopRaceShop", &T::MoveInUiGroupShopRaceShop},
          {"MoveOutUiGroupShopRaceShop", &T::MoveOutUiGroupShopRaceShop}, {"ShowFeed", &T::ShowFeed},
          {"CloseFeed", &T::CloseFeed}, {"ShowChat", &T::ShowChat}, {"CloseChat", &T::CloseChat},
          {"ShowTimeDelay", &T::ShowTimeDelay}, {"CloseTimeDelay", &T::CloseTimeDelay}, {"OpenQuests", &T::OpenQuests},
          {"CloseQuests", &T::CloseQuests}, {"OpenFarm", &T::OpenFarm}, {"CloseFarm", &T::CloseFarm},
          {"ShowSaveMe", &T::ShowSaveMe}, {"ShowGlobalLevelProgression", &T::ShowGlobalLevelProgression},
          {"ShowMenu", &T::ShowMenu}, {"ShowSelectRoom", &T::ShowSelectRoom}, {"GlobalLevelUp", &T::GlobalLevelUp},
          {"ShowHorseLevelUp", &T::ShowHorseLevelUp}, {"ShowWonItem", &T::ShowWonItem}, {"Rate", &T::Rate},
          {"ShowQuestAchievement", &T::ShowQuestAchievement}, {"ShowFreeRunMilestone", &T::ShowFreeRunMilestone},
          {"HideGlobalLevelUp", &T::HideGlobalLevelUp}, {"HideHorseLevelUp", &T::HideHorseLevelUp},
          {"HideWonItem", &T::HideWonItem}, {"HideQuestAchievement", &T::HideQuestAchievement},
          {"HideRunMilestone", &T::HideRunMilestone}, {"DestroyUIParticles", &T::DestroyUIParticles},
          {"OpenDialog1", &T::OpenDialog1}, {"OpenDialog2", &T::OpenDialog2}, {"OpenDialog3", &T::OpenDialog3},
          {"Enjoying", &T::Enjoying}, {"CloseDialog1", &T::CloseDialog1}, {"ShowShop", &T::ShowShop},
          {"ClickShopHorse", &T::ClickShopHorse}, {"ClickShopVIPBundles", &T::ClickShopVIPBundles},
          {"ClickShopRace", &T::ClickShopRace}, {"CloseShop", &T::CloseShop}, {"ShowPostRace", &T::ShowPostRace},
          {"Reward", &T::Reward}, {"Reward2", &T::Reward2}, {"CloseReward", &T::CloseReward},
          {"Collect", &T::Collect}, {"ShowInfo", &T::ShowInfo}})
        RegisterMethod(name, method);
    // The follow-ups called by name after their delays.
    RegisterMethod("MoveInUiGroupShopHorsesDelay", [this](const engine::MethodArgs&) {
        return SetActive(shopHorses, true), true;
    });
    RegisterMethod("MoveOutUiGroupShopHorsesDelay", [this](const engine::MethodArgs&) {
        return SetActive(shopHorses, false), true;
    });
    RegisterMethod("MoveInUiGroupShopBundlesDelay", [this](const engine::MethodArgs&) {
        return SetActive(shopBundleHorses, true), true;
    });
    RegisterMethod("MoveOutUiGroupShopBundlesDelay", [this](const engine::MethodArgs&) {
        return SetActive(shopBundleHorses, false), true;
    });
    // The delayed ends of the celebrations: each swaps the home group for the one that follows; a
    // guarded one does nothing while the interface may not change.
    struct CelebrationDelay {
        // Has to equal the followUp name passed to Celebrate, since Invoke finds the method by
        // that string.
        const char* method;
        // The Hide methods repeat these numbers, so change both together. Rate has no Hide method
        // of its own and shares group 4 with the global level up.
        int group;
        // Celebrate has already asked CanChange once; a guarded row asks again because the flag
        // may have changed during the delay.
        bool guarded;
    };
    const CelebrationDelay delays[] = {{"GlobalLevelUpDelay", 4, true}, {"HorseLevelUpDelay", 3, true},
                                       {"WonItemDelay", 2, false}, {"RateDelay", 4, false},
                                       {"QuestAchievementDelay", 6, false}};
    // The lambda copies group and guarded, as the local table is gone once Awake returns.
    for (const CelebrationDelay& delay : delays)
        RegisterMethod(delay.method, [this, group = delay.group, guarded = delay.guarded](const engine::MethodArgs&) {
            if (!guarded || CanChange()) CelebrationDone(group);
            return true;
        });
    // Unlike the rows of the table, this one also books its own exit: HideRunMilestone follows 2
    // seconds after group 6 is moved in.
    RegisterMethod("FreeRunMilestoneDelay", [this](const engine::MethodArgs&) {
        if (!CanChange()) return true;
        CelebrationDone(6);
        Invoke("HideRunMilestone", 2.0);
        return true;
    });
}

void TempGUICallerScript::Start() {
    for (int n = 1; n <= 6; ++n) DeactivateGroup(n);
    for (const Group* tab : {&uiGroupShopHorses, &uiGroupShopBundles, &uiGroupShopRaceShop})
        UIFramework::DeactivateGroup(*tab);
    if (auto* framework = uiFramework.Get()) {
        for (auto* panel : {framework->reward.Get(), framework->quests.Get(), framework->farm.Get(),
                            framework->info.Get(), framework->feed.Get()})
            if (panel) UIFramework::DeactivateArray(*panel);
        // timeDelay refers to a component rather than an object, so its game object is what gets
        // deactivated.
        if (auto* delay = framework->timeDelay.Get()) UIFramework::DeactivateArray(delay->gameObject());
    }
    // Must come last, because the first loop deactivates group 1 along with the others.
    MoveInGroup(1);
}

TempGUICallerScript::Group& TempGUICallerScript::UiGroup(int n) {
    // The clamp keeps every int inside the array: 0 gives uiGroup1 and 9 gives uiGroup6. The array
    // holds pointers, so the returned reference is to the member itself and outlives this call.
    std::array<Group*, 6> groups{&uiGroup1, &uiGroup2, &uiGroup3, &uiGroup4, &uiGroup5, &uiGroup6};
    return *groups[static_cast<std::size_t>(std::clamp(n, 1, 6) - 1)];
}

void TempGUICallerScript::MoveInGroup(int n) {
    if (auto* framework = uiFramework.Get()) framework->MoveInGroup(UiGroup(n), standardMoveInDelay);
}
void TempGUICallerScript::MoveOutGroup(int n) {
    if (auto* framework = uiFramework.Get()) framework->MoveOutGroup(UiGroup(n));
}
// A static call, so it works without a framework instance, unlike the two moves above.
void TempGUICallerScript::DeactivateGroup(int n) { UIFramework::DeactivateGroup(UiGroup(n)); }

void TempGUICallerScript::MoveInUiGroupShopHorses() {
    if (auto* framework = uiFramework.Get()) framework->MoveInGroup(uiGroupShopHorses, standardMoveInDelay);
    // The framework call handles the group only. The tagged objects are switched on by the
    // registered follow-up after the same delay, 0.25 seconds with the value from Awake.
    Invoke("MoveInUiGroupShopHorsesDelay", standardMoveInDelay);
}

void TempGUICallerScript::MoveOutUiGroupShopHorses() {
    if (auto* framework = uiFramework.Get()) framework->MoveOutGroup(uiGroupShopHorses);
    // The move-in delay is reused on the way out, so the tagged objects stay active for that long
    // after the group is told to leave.
    Invoke("MoveOutUiGroupShopHorsesDelay", standardMoveInDelay);
}

void TempGUICallerScript::MoveInUiGroupShopBundles() {
    if (auto* framework = uiFramework.Get()) framework->MoveInGroup(uiGroupShopBundles, standardMoveInDelay);
    Invoke("MoveInUiGroupShopBundlesDelay", standardMoveInDelay);
}

void TempGUICallerScript::MoveOutUiGroupShopBundles() {
    if (auto* framework = uiFramework.Get()) framework->MoveOutGroup(uiGroupShopBundles);
    Invoke("MoveOutUiGroupShopBundlesDelay", standardMoveInDelay);
}

// This tab has no list of tagged objects, so it needs no delayed follow-up.
void TempGUICallerScript::MoveInUiGroupShopRaceShop() {
    if (auto* framework = uiFramework.Get()) framework->MoveInGroup(uiGroupShopRaceShop, standardMoveInDelay);
}
void TempGUICallerScript::MoveOutUiGroupShopRaceShop() {
    if (auto* framework = uiFramework.Get()) framework->MoveOutGroup(uiGroupShopRaceShop);
}

// --- screens: group 1 out and a panel in, and back ---

void TempGUICallerScript::ShowFeed() {
    // The flag is tested before anything moves, so a refused call leaves the home group in place.
    if (CanChange() && uiFramework) SwapHomeForAnchor(uiFramework->feed);
}
void TempGUICallerScript::CloseFeed() {
    if (CanChange() && uiFramework) BackHomeFromAnchor(uiFramework->feed);
}
void TempGUICallerScript::ShowChat() {
    // Group 5 also serves the global level progression and the menu, so CloseChat takes those away
    // as well.
    if (CanChange()) SwapHomeFor(uiGroup5);
}
void TempGUICallerScript::CloseChat() {
    if (CanChange()) BackHomeFrom(uiGroup5);
}
void TempGUICallerScript::ShowTimeDelay() {
    if (!CanChange() || !uiFramework || !uiFramework->timeDelay) return;
    // The parameter is a Ref, which is built here from the object's address for the length of the
    // call.
    SwapHomeForAnchor(&uiFramework->timeDelay->gameObject());
}
void TempGUICallerScript::CloseTimeDelay() {
    if (!CanChange() || !uiFramework || !uiFramework->timeDelay) return;
    BackHomeFromAnchor(&uiFramework->timeDelay->gameObject());
}
void TempGUICallerScript::OpenQuests() {
    // Quests and farm ask only for a framework, not for CanChange, so they open and close even
    // while the flag is off.
    if (uiFramework) SwapHomeForAnchor(uiFramework->quests);
}
void TempGUICallerScript::CloseQuests() {
    if (uiFramework) BackHomeFromAnchor(uiFramework->quests);
}
void TempGUICallerScript::OpenFarm() {
    if (uiFramework) SwapHomeForAnchor(uiFramework->farm);
}
void TempGUICallerScript::CloseFarm() {
    if (uiFramework) BackHomeFromAnchor(uiFramework->farm);
}
void TempGUICallerScript::ShowSaveMe() {
    // Group 2 is shared with the shop and the won item celebration.
    if (CanChange()) SwapHomeFor(uiGroup2);
}
void TempGUICallerScript::ShowGlobalLevelProgression() {
    if (CanChange()) SwapHomeFor(uiGroup5);
}
void TempGUICallerScript::ShowMenu() {
    if (CanChange()) SwapHomeFor(uiGroup5);
}
// Does not ask CanChange. Without a framework both halves of the swap do nothing.
void TempGUICallerScript::ShowSelectRoom() { SwapHomeFor(uiGroup6); }

// --- celebrations ---

void TempGUICallerScript::GlobalLevelUp() {
    Celebrate({levelUpParticles1, levelUpParticles2}, levelUpParticlesSpawn.Get(), "GlobalLevelUpDelay", 1.0);
}
void TempGUICallerScript::ShowHorseLevelUp() {
    Celebrate({levelUpParticles1, levelUpParticles2}, levelUpParticlesSpawn.Get(), "HorseLevelUpDelay", 1.0);
}
void TempGUICallerScript::ShowWonItem() { Celebrate({wonParticles1}, wonParticlesSpawn.Get(), "WonItemDelay", 1.0); }
void TempGUICallerScript::Rate() { Celebrate({wonParticles1}, wonParticlesSpawn.Get(), "RateDelay", 1.0); }
void TempGUICallerScript::ShowQuestAchievement() {
    // The shortest non-zero wait of the celebrations: group 6 replaces home after 0.2 seconds,
    // against 1 second for the level ups, the won item and the rating.
    Celebrate({questAchParticles1}, questAchParticlesSpawn.Get(), "QuestAchievementDelay", 0.2);
}
void TempGUICallerScript::ShowFreeRunMilestone() {
    Celebrate({milestoneParticles}, milestoneParticlesSpawn.Get(), "FreeRunMilestoneDelay", 0.0);
}
// The Hide methods do not ask CanChange, so a celebration can be ended while the flag is off.
void TempGUICallerScript::HideGlobalLevelUp() { HideCelebration(4); }
void TempGUICallerScript::HideHorseLevelUp() { HideCelebration(3); }
void TempGUICallerScript::HideWonItem() { HideCelebration(2); }
void TempGUICallerScript::HideQuestAchievement() { HideCelebration(6); }
void TempGUICallerScript::HideRunMilestone() { HideCelebration(6); }

void TempGUICallerScript::DestroyUIParticles() {
    // Effects are found by tag because Celebrate keeps no handle on what it spawns. A template
    // without the tag would stay on screen, and any other object carrying it is destroyed too.
    for (auto* effect : engine::GameObject::FindGameObjectsWithTag(PARTICLE_TAG)) Destroy(effect);
}

void TempGUICallerScript::Celebrate(const std::vector<std::string>& effects, engine::GameObject* at,
                                    const char* followUp, double delay) {
    // Returning here also skips the Invoke, so no follow-up arrives for a celebration that never
    // started.
    if (!CanChange()) return;
    // Without a spawn object the effects appear at the world origin.
    const engine::Vector3 where = at ? at->transform().position() : engine::Vector3::zero;
    for (const auto& effect : effects)
        if (!effect.empty()) Instantiate(effect, where, engine::Quaternion::identity);
    // Booked even when the template names are empty, so the panel change does not depend on the
    // effects.
    Invoke(followUp, delay);
}

void TempGUICallerScript::CelebrationDone(int group) {
    MoveOutGroup(1);
    MoveInGroup(group);
}

void TempGUICallerScript::HideCelebration(int group) {
    DestroyUIParticles();
    MoveOutGroup(group);
    MoveInGroup(1);
}

// --- dialogs ---

void TempGUICallerScript::OpenDialog1() {
    // Without a framework the template name is empty, and OpenDialog returns before using it. The
    // last two texts label button 1 and button 2, and ButtonClick branches on the label text, so
    // rewording a label also changes what its press does.
    OpenDialog(uiFramework ? uiFramework->dialog1 : "", "Alert", "Do you want to go to the main view?", "globalLevel",
               "No", "Yes");
}
void TempGUICallerScript::OpenDialog2() {
    OpenDialog(uiFramework ? uiFramework->dialog2 : "", "Alert", "DialogueBody_AddToStable", "globalLevel", "Yes", "");
}
void TempGUICallerScript::OpenDialog3() {
    OpenDialog(uiFramework ? uiFramework->dialog3 : "", "Alert", "DialogueBody_AddToStable", "globalLevel", "Yes", "");
}
void TempGUICallerScript::Enjoying() {
    OpenDialog(uiFramework ? uiFramework->dialog1 : "", "DialogueHeader_Hi", "DialogueBody_EnjoyingGame", "heart1",
               "No", "Yes");
}

void TempGUICallerScript::OpenDialog(const std::string& dialogTemplate, const char* header, const char* body,
                                     const char* image, const char* button1, const char* button2) {
    auto* framework = uiFramework.Get();
    if (!framework || !CanChange()) return;
    QuillmoorGames::Stallwend::DialogPanel* dialog =
        framework->SpawnDialog(dialogTemplate, header, body, image, button1, button2);
    // Nothing has moved yet, so a dialog that cannot be made or opened leaves home on screen and
    // lastDialog unchanged.
    if (!dialog || !dialog->Open()) return;
    lastDialog = dialog;
    // The answers reach the driver as the click router's texts.
    const engine::Ref<TempGUICallerScript> self(this);
    const engine::Ref<engine::ui::UIButton> first = dialog->button1, second = dialog->button2;
    // LabelOf runs at the press, not here, so the text shown when the player answers decides. The
    // captured reference is tested first in case the driver is gone by then.
    dialog->AddCallbackToButton1([self, first] {
        if (self) self->ButtonClick(LabelOf(first), "");
    });
    dialog->AddCallbackToButton2([self, second] {
        if (self) self->ButtonClick(LabelOf(second), "");
    });
    // However the dialog closes (its close button too), the home group comes back.
    dialog->Closed.Subscribe(*this, [this] {
        // Forgetting the dialog here keeps a later CloseDialog1 from closing it a second time.
        lastDialog = {};
        MoveInGroup(1);
    });
    // Home leaves only once the Closed handler that brings it back is in place.
    MoveOutGroup(1);
}

// The framework's dialogs are templates: the one to close is the dialog made last.
void TempGUICallerScript::CloseDialog1() {
    if (!CanChange()) return;
    if (auto* dialog = lastDialog.Get()) {
        // Closing brings group 1 back through the Closed handler, so the return avoids moving it
        // in twice.
        dialog->Close();
        return;
    }
    MoveInGroup(1);
}

// --- the shop ---

void TempGUICallerScript::ShowShop() {
    shopMode = SHOP_HORSES;
    if (!CanChange()) return;
    MoveOutGroup(1);
    // Group 2 stays while the tabs change; among the shop calls only CloseShop moves it out.
    MoveInGroup(2);
    MoveInUiGroupShopHorses();
}

void TempGUICallerScript::ClickShopHorse() {
    // The tab already open matches neither branch, so nothing moves. From SHOP_RACE (3) the race
    // group leaves, the horses group enters and shopMode becomes 1.
    if (shopMode == SHOP_RACE) {
        MoveOutUiGroupShopRaceShop();
        MoveInUiGroupShopHorses();
    } else if (shopMode == SHOP_BUNDLES) {
        MoveOutUiGroupShopBundles();
        MoveInUiGroupShopHorses();
    }
    shopMode = SHOP_HORSES;
}

void TempGUICallerScript::ClickShopVIPBundles() {
    if (shopMode == SHOP_RACE || shopMode == SHOP_HORSES) {
        // The outer test has left only two modes, so the else can only mean the horses tab.
        if (shopMode == SHOP_RACE)
            MoveOutUiGroupShopRaceShop();
        else
            MoveOutUiGroupShopHorses();
        MoveInUiGroupShopBundles();
    }
    shopMode = SHOP_BUNDLES;
}

void TempGUICallerScript::ClickShopRace() {
    // Mode 1 sends the horses group out and mode 2 the bundles group; mode 3 is this tab itself
    // and moves nothing.
    if (shopMode == SHOP_BUNDLES || shopMode == SHOP_HORSES) {
        if (shopMode == SHOP_BUNDLES)
            MoveOutUiGroupShopBundles();
        else
            MoveOutUiGroupShopHorses();
        MoveInUiGroupShopRaceShop();
    }
    shopMode = SHOP_RACE;
}

void TempGUICallerScript::CloseShop() {
    if (!CanChange()) return;
    switch (shopMode) {
    case SHOP_HORSES: MoveOutGroup(2), MoveOutUiGroupShopHorses(); break;
    case SHOP_BUNDLES: MoveOutGroup(2), MoveOutUiGroupShopBundles(); break;
    case SHOP_RACE: MoveOutGroup(2), MoveOutUiGroupShopRaceShop(); break;
    // A mode that names no tab, such as the initial 0, returns before home is moved in.
    default: return;
    }
    MoveInGroup(1);
}

// --- rewards, the collect flight, the toast ---

void TempGUICallerScript::ShowPostRace() {
    MoveOutGroup(1);
    MoveInGroup(3);
    // These times count from this call, not from one another. Group 3 leaves at 2 seconds, when
    // the reward's own move-in delay also ends; at 4 seconds CloseReward moves the reward out and
    // group 1 in, and group 4 is moved in as well.
    Invoke("MoveOutGroup3", 2.0);
    if (auto* framework = uiFramework.Get())
        if (auto* reward = framework->reward.Get()) framework->MoveIn(*reward, 2.0f);
    Invoke("CloseReward", 4.0);
    Invoke("MoveInGroup4", 4.0);
}

void TempGUICallerScript::Reward() {
    if (auto* framework = uiFramework.Get())
        if (auto* reward = framework->reward.Get()) framework->SetReward(*reward, 30, 0, 1, 0, 0);
    Reward2();
}

void TempGUICallerScript::Reward2() {
    MoveOutGroup(1);
    if (auto* framework = uiFramework.Get()) framework->MoveIn(framework->reward, standardMoveInDelay);
    // The 2 seconds include the move-in delay: at 0.25, about 1.75 remain from the start of the
    // move to the close.
    Invoke("CloseReward", 2.0);
}

void TempGUICallerScript::CloseReward() {
    if (auto* framework = uiFramework.Get()) framework->MoveOut(framework->reward);
    MoveInGroup(1);
}

void TempGUICallerScript::Collect() {
    auto* framework = uiFramework.Get();
    if (!framework || !framework->horseshoeBank) return;
    // The end point is the bank's position relative to its parent, not its world position.
    framework->SetAndFlyCollectItem(framework->collectHorseshoe, engine::Vector3::zero,
                                    framework->horseshoeBank->transform().localPosition(), false, false);
}

void TempGUICallerScript::ShowInfo() {
    if (auto* framework = uiFramework.Get()) framework->ShowInfo("InfoLabel_LevelLocked");
}

// "Yes" takes the player to the main scene through the scene router, as every scene change goes.
void TempGUICallerScript::ButtonClick(const std::string& buttonText, const std::string&) {
    // Texts are compared exactly, case included. One that matches no branch is ignored, and the
    // second argument is unused.
    if (buttonText == "No" || buttonText == "CloseDialog") {
        CloseDialog1();
    } else if (buttonText == "Yes") {
        if (auto* router = TransDDOL::Instance())
            router->LoadMainScene();
        else
            engine::Log::Warning("TempGUICallerScript: no scene router; the main scene cannot be opened from here");
    } else if (buttonText == "SkipDelay") {
        CloseTimeDelay();
    }
}

// --- helpers ---

bool TempGUICallerScript::CanChange() const { return uiFramework && uiFramework->canChangeGUI; }

// Only the entering side is given a delay, so home starts to leave before the new group arrives.
void TempGUICallerScript::SwapHomeFor(const Group& group) {
    MoveOutGroup(1);
    if (auto* framework = uiFramework.Get()) framework->MoveInGroup(group, standardMoveInDelay);
}

// An anchor is a single object and goes through MoveIn and MoveOut, where a Group goes through
// MoveInGroup and MoveOutGroup.
void TempGUICallerScript::SwapHomeForAnchor(const engine::Ref<engine::GameObject>& anchor) {
    MoveOutGroup(1);
    if (auto* framework = uiFramework.Get()) framework->MoveIn(anchor, standardMoveInDelay);
}

void TempGUICallerScript::BackHomeFrom(const Group& group) {
    if (auto* framework = uiFramework.Get()) framework->MoveOutGroup(group);
    MoveInGroup(1);
}

void TempGUICallerScript::BackHomeFromAnchor(const engine::Ref<engine::GameObject>& anchor) {
    if (auto* framework = uiFramework.Get()) framework->MoveOut(anchor);
    MoveInGroup(1);
}

// Each reference is checked again at every call, as the objects were collected in Awake and may be
// gone by now.
void TempGUICallerScript::SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (auto* o = object.Get()) o->SetActive(active);
}

void TempGUICallerScript::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    // A group counts as set when it is not empty, and the effects are declared as templates by
    // name. uiFramework and the tagged lists are left out because Awake finds them itself.
    refs.Need("uiGroup1", !uiGroup1.empty()).Need("uiGroup2", !uiGroup2.empty()).Need("uiGroup3", !uiGroup3.empty())
        .Need("uiGroup4", !uiGroup4.empty()).Need("uiGroup5", !uiGroup5.empty()).Need("uiGroup6", !uiGroup6.empty())
        .Need("uiGroupShopHorses", !uiGroupShopHorses.empty())
        .Need("uiGroupShopBundles", !uiGroupShopBundles.empty())
        .Need("uiGroupShopRaceShop", !uiGroupShopRaceShop.empty())
        .Need("levelUpParticlesSpawn", levelUpParticlesSpawn).Need("wonParticlesSpawn", wonParticlesSpawn)
        .Need("questAchParticlesSpawn", questAchParticlesSpawn)
        .Need("milestoneParticlesSpawn", milestoneParticlesSpawn)
        .NeedTemplate("levelUpParticles1", levelUpParticles1).NeedTemplate("levelUpParticles2", levelUpParticles2)
        .NeedTemplate("wonParticles1", wonParticles1).NeedTemplate("questAchParticles1", questAchParticles1)
        .NeedTemplate("milestoneParticles", milestoneParticles);
}
