/*
 * Drives the race scene's HUD: it moves panels, banners and labels in and out as asked, mostly
 * through UIFramework, and does nothing for a part that is not set. Awake finds the parts, and
 * Start hides them and hooks up events. After a race, ShowPostRaceGUI runs a timed chain from the
 * placement banner through the rewards and level check to the scoreboard. The shared resultsSeenAt
 * holds back windows that open by themselves until the results have been on screen. A quest notice
 * can take the scoreboard's place in that chain for a while, which delays the board.
 */
#include "racing/hud/RacingViewGUICallerScript.h"

#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/horse/RaceMovement.h"
#include "racing/hud/ZoneParticleSpawner.h"
#include "racing/powerups/PowerupHolderNew.h"
#include "racing/powerups/powerupGUINew.h"
#include "racing/results/FreeRunScoreUI.h"
#include "racing/results/PlacementText.h"
#include "racing/results/ScoreboardGUI.h"
#include "racing/states/RaceStateMachine.h"

#include "core/bars/BarController.h"
#include "core/bars/BarDisplay.h"
#include "core/bars/CurrencyDisplay.h"
#include "core/bars/IndicatorFlasher.h"
#include "core/flow/StateDDOL.h"
#include "core/flow/TransDDOL.h"
#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/sound/SoundManager.h"
#include "core/tables/DifficultyCurves.h"
#include "core/text/FollowTextGenerator.h"
#include "mainscene/levelup/HorseLevelUpPanel.h"
#include "mainscene/shell/QuestAchievedNotice.h"
#include "ui/ButtonChecks.h"
#include "ui/UIFramework.h"
#include "ui/Window.h"
#include "ui/WindowStack.h"
#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/text/NumberText.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <limits>

namespace RacingScripts {

using namespace QuillmoorGames::Stallwend;
using MainScene::HorseLevelUpPanel;
using MainScene::QuestAchievedNotice;

namespace {
// Gives null for a null parent, so callers can pass on a failed lookup without a check.
engine::ui::UILabel* FirstLabel(engine::Transform* under) {
    return under ? under->GetComponentInChildren<engine::ui::UILabel>(true) : nullptr;
}
// Both a missing parent and a missing child end in null, and the methods that write to these
// labels check for that.
engine::ui::UILabel* ChildLabel(engine::GameObject* parent, const char* name) {
    engine::Transform* child = parent ? parent->transform().Find(name) : nullptr;
    return child ? child->GetComponent<engine::ui::UILabel>() : nullptr;
}
// Whether a part of the group shows or is about to.
bool AnyShowing(const UIGroup& group) {
    return std::any_of(group.begin(), group.end(),
                       [](const engine::Ref<engine::GameObject>& part) { return part && UIFramework::Showing(*part); });
}
}

RacingViewGUICallerScript::RacingViewGUICallerScript() : questAchievedPrefab(QuestAchievedNotice::TEMPLATE) {}

void RacingViewGUICallerScript::Awake() {
    // These lookups only fill references that are still empty, so one set in the scene wins.
    if (!uiFramework) uiFramework = GetComponent<UIFramework>();
    if (!followTextGenerator) followTextGenerator = GetComponent<FollowTextGenerator>();
    if (!oversightModel) oversightModel = engine::GameObject::FindObjectOfType<OversightModel>();
    gameStateLabel = ChildLabel(gameStateWidget.Get(), "GameStateLabel");
    if (auto* container = freeRunDistanceContainer.Get()) freeRunDistanceText = FirstLabel(&container->transform());
    if (auto* banner = freeRunZoneLabel.Get()) {
        // The zone banner has two parts: HorseLevel holds the multiplier text and the particle
        // spawner, and Banner holds the distance text. Either may be missing; its references then
        // stay empty.
        if (engine::Transform* level = banner->transform().Find("HorseLevel")) {
            multiplierLabel = FirstLabel(level);
            zoneParticleSpawner = level->GetComponent<ZoneParticleSpawner>();
        }
        if (engine::Transform* part = banner->transform().Find("Banner")) {
            // The part itself is kept beside its label because ShowZoneReachedLabel treats it
            // apart in zone 0.
            distanceBanner = &part->gameObject();
            distanceLabel = FirstLabel(part);
        }
    }
    // The flasher is looked for under the group's first part only, so the order of that group in
    // the scene matters. The empty check has to come before front().
    if (!needEnergyIndicatorFlash && !uiGroup_OutOfEnergy.empty() && uiGroup_OutOfEnergy.front())
        needEnergyIndicatorFlash = uiGroup_OutOfEnergy.front()->GetComponentInChildren<IndicatorFlasher>(true);
    if (auto* banner = placementTextGUITransform.Get(); banner && !placementTextGUI)
        placementTextGUI = banner->GetComponentInChildren<DynamicLocalizedUILabel>(true);
    horseLevelUpPanel = engine::GameObject::FindObjectOfType<HorseLevelUpPanel>();
    windows = FindObjectOfType<WindowStack>();
    if (auto* stack = windows.Get()) stack->SetView(*this);

    // Invoke and CancelInvoke find these methods by name, so each string must match the one used
    // at the call. A method that is newly delayed by name needs a line here too.
    RegisterMethod("HideCountdownTime", &RacingViewGUICallerScript::HideCountdownTime);
    RegisterMethod("HideZoneReachedLabel", &RacingViewGUICallerScript::HideZoneReachedLabel);
    RegisterMethod("MoveOutPlacementLabel", &RacingViewGUICallerScript::MoveOutPlacementLabel);
    RegisterMethod("ShowRewards", &RacingViewGUICallerScript::ShowRewards);
    RegisterMethod("MoveInScoreboard", &RacingViewGUICallerScript::MoveInScoreboard);
    RegisterMethod("CheckIfLeveledUp", &RacingViewGUICallerScript::CheckIfLeveledUp);
}

void RacingViewGUICallerScript::Start() {
    // Everything is hidden before any event is hooked up, so a panel brought in by one of them is
    // not hidden again by this call.
    DeactivateAll();
    if (DifficultyZoneMonitor* monitor = DifficultyZoneMonitor::Instance())
        Listen(monitor->ZoneReached, &RacingViewGUICallerScript::ShowUpdatedZoneReachedLabel);
    // Done only when no label was set in the scene; ShowCountdownTime leaves the text alone if
    // this finds nothing.
    if (!countdownLabel) countdownLabel = ChildLabel(countdownWidget.Get(), "CountdownLabel");
    CreateQuestNotifier();
    raceStates = FindObjectOfType<RaceStateMachine>();
    // Once the XP bar has finished its update, the level check that ShowPostRaceGUI hooked to it
    // is dropped, so later bar movement does not bring the scoreboard in again.
    if (auto* bar = xpBarDisplay.Get())
        levelCheckRelease = bar->BarUpdateComplete.Subscribe([this] { UnsubscribeLevelCheck(); });
}

// The groups and single panels are hidden through static calls, so this works without a
// uiFramework. Only the free run's high score banner needs one.
void RacingViewGUICallerScript::DeactivateAll() {
    for (const UIGroup* group : {&uiGroup_Scoreboard, &uiGroup_Bars, &uiGroup_buttons, &uiGroup_chat,
                                 &uiGroup_CurrencyPanels, &uiGroup_ContinuePanel, &uiGroup_OutOfEnergy})
        UIFramework::DeactivateGroup(*group);
    for (const auto* item : {&startButton, &foodPanel, &freeRunZoneLabel, &countdownWidget, &freeRunDistanceContainer})
        if (*item) UIFramework::DeactivateArray(**item);
    if (auto* board = freeRunScoreUI.Get(); board && uiFramework) board->DeactivateBanner(*uiFramework);
    if (auto* drag = foodDragPanel.Get()) drag->SetActive(false);
}

void RacingViewGUICallerScript::ShowCurrencyPanels() {
    if (auto* ui = uiFramework.Get()) ui->MoveInGroup(uiGroup_CurrencyPanels, MOVE_IN_DELAY);
}
void RacingViewGUICallerScript::HideCurrencyPanels() {
    if (auto* ui = uiFramework.Get()) ui->MoveOutGroup(uiGroup_CurrencyPanels);
}

void RacingViewGUICallerScript::ShowFoodPanel() {
    if (auto* ui = uiFramework.Get()) ui->MoveIn(foodPanel, MOVE_IN_DELAY);
    // The drag panel is no part of the move: it is switched on at once, while the food panel is
    // still coming in, and HideFoodPanel switches it off just as directly.
    if (auto* drag = foodDragPanel.Get()) drag->SetActive(true);
}

void RacingViewGUICallerScript::HideFoodPanel() {
    if (auto* ui = uiFramework.Get()) ui->MoveOut(foodPanel);
    if (auto* drag = foodDragPanel.Get()) drag->SetActive(false);
}

void RacingViewGUICallerScript::ShowBars() {
    if (auto* ui = uiFramework.Get()) ui->MoveInGroup(uiGroup_Bars, MOVE_IN_DELAY);
}
void RacingViewGUICallerScript::HideBars() {
    if (auto* ui = uiFramework.Get()) ui->MoveOutGroup(uiGroup_Bars);
}
void RacingViewGUICallerScript::ShowButtons() {
    if (auto* ui = uiFramework.Get()) ui->MoveInGroup(uiGroup_buttons, MOVE_IN_DELAY);
}
void RacingViewGUICallerScript::HideButtons() {
    if (auto* ui = uiFramework.Get()) ui->MoveOutGroup(uiGroup_buttons);
}
void RacingViewGUICallerScript::ShowChat() {
    if (auto* ui = uiFramework.Get()) ui->MoveInGroup(uiGroup_chat, MOVE_IN_DELAY);
}
// The countdown puts the room chat away, with its window when the player opened it as the countdown
// began (the chat's button still answers while its group leaves): the race does not run under it.
// The window goes first, as its close gives back the preview it took.
void RacingViewGUICallerScript::HideChat() {
    const MainScene::ChatPanel* window = chat.Get();
    if (const engine::GameObject* anchor = window ? window->ChatWindow() : nullptr; anchor && WindowStack::IsOpen(*anchor))
        HideChatUI();
    if (auto* ui = uiFramework.Get()) ui->MoveOutGroup(uiGroup_chat);
}

// A horse level-up panel still standing stays until it is answered: the start button comes in
// under it and answers once it has gone.
void RacingViewGUICallerScript::ShowStartButton() {
    if (auto* ui = uiFramework.Get()) ui->MoveIn(startButton, MOVE_IN_DELAY);
}

void RacingViewGUICallerScript::HideStartButton() {
    if (auto* ui = uiFramework.Get()) ui->MoveOut(startButton);
}

void RacingViewGUICallerScript::SetStartButtonEnergyCost(int energy) {
    engine::GameObject* button = startButton.Get();
    // The cost labels are searched under one named child of the button, and each label there with
    // the matching name gets the number, so several of them stay in step.
    engine::Transform* child = button ? button->transform().Find(START_BUTTON_CHILD) : nullptr;
    if (!child) return;
    for (auto* label : child->GetComponentsInChildren<engine::ui::UILabel>(true))
        if (label->gameObject().name == ENERGY_COST_LABEL) label->SetText(std::to_string(energy));
}

// Low energy shows in two places, the energy bar's flasher and the message with its own flasher.
// Both are switched on and off together here, and the required amount is used only when switching
// on.
void RacingViewGUICallerScript::ToggleLowEnergyGUI(bool on, int requiredEnergyToRace) {
    if (on) {
        ShowOutOfEnergyText(requiredEnergyToRace);
        if (auto* flash = energyBarIndicatorFlash.Get()) flash->ToggleLoopIndicatorFlash(true);
        return;
    }
    if (auto* flash = energyBarIndicatorFlash.Get()) flash->ToggleLoopIndicatorFlash(false);
    HideOutOfEnergyText();
}

void RacingViewGUICallerScript::ShowOutOfEnergyText(int requiredEnergyToRace) {
    if (auto* ui = uiFramework.Get()) ui->MoveInGroup(uiGroup_OutOfEnergy, MOVE_IN_DELAY);
    // The amount goes in as a named parameter of the localized text, so each language can place
    // the number where it needs it.
    if (auto* text = outOfEnergyText.Get())
        text->SetTextFromTerm(NEED_ENERGY_PARAM, std::to_string(requiredEnergyToRace), NEED_ENERGY_TERM);
    if (auto* flash = needEnergyIndicatorFlash.Get()) flash->ToggleLoopIndicatorFlash(true);
}

void RacingViewGUICallerScript::HideOutOfEnergyText() {
    if (auto* flash = needEnergyIndicatorFlash.Get()) flash->ToggleLoopIndicatorFlash(false);
    if (auto* ui = uiFramework.Get()) ui->MoveOutGroup(uiGroup_OutOfEnergy);
}

void RacingViewGUICallerScript::ShowCountdownTime(int time) {
    // Zero is the start signal and shows GO_TEXT instead of a digit; it also has its own hide
    // delay below.
    if (auto* label = countdownLabel.Get()) label->SetText(time != 0 ? std::to_string(time) : GO_TEXT);
    // Each number cancels the hide queued by the one before. Without this, the hide meant for 3
    // could take away the 2 that has just come in.
    CancelInvoke("HideCountdownTime");
    Invoke("HideCountdownTime", time != 0 ? COUNTDOWN_HIDE_DELAY : GO_HIDE_DELAY);
    if (auto* ui = uiFramework.Get()) ui->MoveIn(countdownWidget, MOVE_IN_DELAY);
}

void RacingViewGUICallerScript::HideCountdownTime() {
    if (auto* ui = uiFramework.Get()) ui->MoveOut(countdownWidget);
}

void RacingViewGUICallerScript::ShowFreeRunDistance(bool active) {
    auto* ui = uiFramework.Get();
    if (!ui) return;
    if (active)
        ui->MoveIn(freeRunDistanceContainer, MOVE_IN_DELAY);
    else
        ui->MoveOut(freeRunDistanceContainer);
}

void RacingViewGUICallerScript::UpdateFreeRunDistance(float dis) {
    // The distance is turned into text by the same helper class that words the placements, so the
    // unit is decided there and not here.
    if (auto* text = freeRunDistanceText.Get()) text->SetText(PlacementText::Feet(dis));
}

int RacingViewGUICallerScript::CurrentZone() const {
    const DifficultyZoneMonitor* monitor = DifficultyZoneMonitor::Instance();
    const int last = static_cast<int>(DifficultyCurves::ZoneXPMultipliers.size()) - 1;
    // Keeps the result a valid index into the multiplier table: with five entries, an index of 7
    // becomes 4 and a negative one becomes 0. Without a zone monitor the answer is zone 0.
    return engine::Mathf::Clamp(monitor ? monitor->currentZoneIndex : 0, 0, last);
}

// Expects a zone from CurrentZone, as the index is not checked here. The distance table is one
// step behind the zones: zone 1 shows entry 0, zone 3 shows entry 2, and zone 0 has no distance,
// so its label is hidden and emptied.
void RacingViewGUICallerScript::ShowZoneTexts(int zone) {
    if (auto* label = multiplierLabel.Get())
        label->SetText(engine::NumberText::Default(DifficultyCurves::ZoneXPMultipliers[static_cast<std::size_t>(zone)]) + "x");
    auto* label = distanceLabel.Get();
    if (!label) return;
    label->gameObject().SetActive(zone > 0);
    label->SetText(zone > 0 ? std::to_string(DifficultyCurves::ZoneDistances[static_cast<std::size_t>(zone - 1)]) + "ft" : "");
}

void RacingViewGUICallerScript::ShowZoneReachedLabel(bool canShowParticle) {
    // The spawner is told before the banner moves in, so the choice already holds when the banner
    // appears.
    if (auto* spawner = zoneParticleSpawner.Get()) spawner->canSpawnParticle = canShowParticle;
    const int zone = CurrentZone();
    ShowZoneTexts(zone);
    if (auto* ui = uiFramework.Get()) {
        // In zone 0 the distance text is empty, so the distance part is named to MoveIn
        // separately. Without such a part, the banner comes in the plain way.
        if (zone > 0 || !distanceBanner)
            ui->MoveIn(freeRunZoneLabel, MOVE_IN_DELAY);
        else
            ui->MoveIn(freeRunZoneLabel, MOVE_IN_DELAY, UIGroup{distanceBanner});
    }
    // An earlier hide still waiting would cut this showing short, so it is cancelled before the
    // new one is queued.
    CancelInvoke("HideZoneReachedLabel");
    Invoke("HideZoneReachedLabel", ZONE_START_BANNER_TIME);
}

// Answers the zone monitor's ZoneReached event. Unlike ShowZoneReachedLabel it turns the particles
// on without asking, moves the banner in whole, and keeps it for its own length of time.
void RacingViewGUICallerScript::ShowUpdatedZoneReachedLabel() {
    ShowZoneTexts(CurrentZone());
    if (auto* spawner = zoneParticleSpawner.Get()) spawner->canSpawnParticle = true;
    if (auto* ui = uiFramework.Get()) ui->MoveIn(freeRunZoneLabel, MOVE_IN_DELAY);
    CancelInvoke("HideZoneReachedLabel");
    Invoke("HideZoneReachedLabel", ZONE_REACHED_BANNER_TIME);
}

void RacingViewGUICallerScript::HideZoneReachedLabel() {
    if (auto* ui = uiFramework.Get()) ui->MoveOut(freeRunZoneLabel);
}

float RacingViewGUICallerScript::ShowContinueScreen(int) {
    // The advert continue stays off: the framework passes over a disabled item.
    if (auto* ad = adContinueButton.Get()) ad->disableButton = true;
    // Has to be set before the group moves in, since a button still disabled then would be passed
    // over.
    if (auto* gems = continueButton.Get()) gems->disableButton = false;
    if (auto* ui = uiFramework.Get()) ui->MoveInGroup(uiGroup_ContinuePanel, CONTINUE_MOVE_IN_DELAY);
    // Sets the timer bar to full, 1 of 1, before UpdateContinueTimer starts to feed it the running
    // time.
    if (auto* bar = continueBar.Get()) bar->UpdateDisplayQuick(1, 1);
    return 2;
}

void RacingViewGUICallerScript::SetGemLabel(int gemCost) {
    if (auto* label = gemContinueCost.Get()) label->SetText(std::to_string(gemCost));
}

void RacingViewGUICallerScript::UpdateContinueTimer(float currentTime, float totalTime) {
    if (auto* bar = continueBar.Get()) bar->UpdateDisplay(currentTime, totalTime);
}

void RacingViewGUICallerScript::HideContinueScreen() {
    if (auto* ui = uiFramework.Get()) ui->MoveOutGroup(uiGroup_ContinuePanel);
}

void RacingViewGUICallerScript::SetGameStateText(const std::string& text) {
    if (auto* label = gameStateLabel.Get()) label->SetText(text);
}

void RacingViewGUICallerScript::DeactivatePostRaceGUI() { UIFramework::DeactivateGroup(uiGroup_Scoreboard); }

void RacingViewGUICallerScript::ConnectHorseControls(RaceMovement& horseController) {
    // Stored before the trigger check, because LiveUnderWindows needs the horse even when there is
    // no jump area.
    localHorse = &horseController;
    auto* trigger = horseInputTrigger.Get();
    if (!trigger) return;
    // The handler holds a Ref and not the plain reference, so a tap after the horse is gone does
    // nothing. Each call adds a handler and removes none, so a horse should be connected once.
    trigger->onClick.Add([horse = engine::Ref<RaceMovement>(&horseController)] {
        if (RaceMovement* movement = horse.Get()) movement->PerformJump();
    });
}

void RacingViewGUICallerScript::SetupPowerupGUI(RacePowerups& powerupHolder) {
    auto* gui = powerupGUI.Get();
    // The caller passes the general power-up type, but the buttons can only be set up from a
    // PowerupHolderNew. With another kind they are left as they are.
    auto* holder = dynamic_cast<PowerupHolderNew*>(&powerupHolder);
    if (gui && holder) gui->Initialize(*holder);
}

void RacingViewGUICallerScript::GoToMainScene() {
    // The music is stopped before the scene change is asked for, while this scene is still in
    // charge.
    if (SoundManager* sound = SoundManager::Instance()) sound->StopMusic();
    if (TransDDOL* router = TransDDOL::Instance()) router->LoadMainScene();
}

void RacingViewGUICallerScript::ShowBuyInHomeMessage() {
    if (auto* hub = oversightModel.Get()) hub->ShowInfo(BUY_IN_HOME_TERM);
}

// The results.

void RacingViewGUICallerScript::HideRewards() {
    // Holds the XP bar and the currency counters at their old values, so rewards already paid do
    // not show until ShowRewards lets the displays update.
    if (auto* bar = xpBar.Get()) bar->SetCanUpdateDisplay(false);
    if (auto* counters = currencyDisplay.Get()) counters->SetCanUpdateCurrencyDisplay(false);
}

void RacingViewGUICallerScript::ShowRewards() {
    if (auto* bar = xpBar.Get()) bar->SetCanUpdateDisplay(true);
    if (auto* counters = currencyDisplay.Get()) counters->SetCanUpdateCurrencyDisplay(true);
}

void RacingViewGUICallerScript::ShowPostRaceGUI(OversightModel* hub, int collectedHorseshoes, int horseshoes, int gems,
                                                int horseXP, int placement) {
    // Comes first so that no window can open by itself in the delays between here and the
    // scoreboard.
    ResultsDue();
    // A null hub keeps the one found in Awake.
    if (hub) oversightModel = hub;
    numHorseshoes = horseshoes;
    numGems = gems;
    numHorseXP = horseXP;
    if (auto* board = scoreBoardGUI.Get()) board->SetValues(collectedHorseshoes, horseshoes, horseXP, placement);
    SetPlacementLabelValue(placement);
    MoveInPlacementLabel();
    // The banner leaves by its own timer, apart from the rewards and scoreboard timers queued
    // below.
    Invoke("MoveOutPlacementLabel", PLACEMENT_BANNER_TIME);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayOnce(placement == 1 ? sound->firstPlaceSound : sound->finishRaceSound);
    Invoke("ShowRewards", SHOW_REWARDS_DELAY);
    // With the notice up, the level check is left out altogether: neither its timer nor its bar
    // subscription is set, and the scoreboard comes in by its own, separate delay.
    if (questNotifierShowing()) {
        // The quest claim comes first; a pending horse level-up waits for the panel's next check.
        Invoke("MoveInScoreboard", SCOREBOARD_AFTER_QUEST_DELAY);
        return;
    }
    Invoke("CheckIfLeveledUp", LEVEL_CHECK_DELAY);
    // The check runs once by the timer and again whenever the XP bar reaches its end, which covers
    // a level gained while the bar is still filling. Start's subscription ends this one when the
    // bar is done.
    if (auto* bar = xpBarDisplay.Get()) levelCheck = bar->EndOfBarReached.Subscribe([this] { CheckIfLeveledUp(); });
}

// A level-up plays its celebration, and its panel waits its turn until the board has been seen.
void RacingViewGUICallerScript::CheckIfLeveledUp() {
    if (auto* panel = horseLevelUpPanel.Get()) panel->CheckIfLeveledUp();
    MoveInScoreboard();
}

void RacingViewGUICallerScript::UnsubscribeLevelCheck() { levelCheck.Reset(); }

// Can run several times for one race, by the timer and by each full XP bar. Each run sets the time
// for windows anew, counted from the latest one.
void RacingViewGUICallerScript::MoveInScoreboard() {
    if (auto* ui = uiFramework.Get()) ui->MoveInGroup(uiGroup_Scoreboard, MOVE_IN_DELAY);
    ResultsShown();
}

bool RacingViewGUICallerScript::scoreboardShowing() const { return AnyShowing(uiGroup_Scoreboard); }

void RacingViewGUICallerScript::CloseScoreboard() {
    if (auto* board = scoreBoardGUI.Get()) board->Close();
    if (auto* ui = uiFramework.Get()) ui->MoveOutGroup(uiGroup_Scoreboard);
    // Zero means that no results are due or on show, the same as before the first race.
    // FreeForAWindow reads it so.
    resultsSeenAt = 0;
}

// No clock reaches infinity, so FreeForAWindow refuses until ResultsShown puts a real time here or
// a closed board sets it back to zero.
void RacingViewGUICallerScript::ResultsDue() { resultsSeenAt = std::numeric_limits<double>::infinity(); }

void RacingViewGUICallerScript::ResultsShown() {
    // Counts the board's move in as well as the time it should be seen. If it is called at 100 s,
    // windows are free at 100 s plus both lengths. Unscaled time keeps this right when the game's
    // time is slowed or paused.
    resultsSeenAt = runtime().GetTime().unscaledTime() + MOVE_IN_DELAY + RESULTS_SEEN_TIME;
}

// From a race's countdown until its results board (or the free run's) has stood, no window comes
// by itself: not over the race, nor before or over a board just come in.
bool RacingViewGUICallerScript::FreeForAWindow() const {
    if (const RaceStateMachine* states = raceStates.Get()) {
        const RACESTATUS state = states->GetActiveState();
        if (state == RACESTATUS::COUNTING_DOWN || state == RACESTATUS::ACTIVE) return false;
        // Covers the gap between the finish and ShowPostRaceGUI: the race is complete, but no
        // results time has been set yet.
        if (state == RACESTATUS::COMPLETE && resultsSeenAt == 0) return false;
    }
    // Also decides when there is no state machine. With resultsSeenAt at zero this is true at
    // once.
    return runtime().GetTime().unscaledTime() >= resultsSeenAt;
}

// The jump and the power-ups serve the horse while it runs: in the lobby before the race, and from
// the finish (or a run's end) on, a window over the HUD holds them as the rest.
bool RacingViewGUICallerScript::LiveUnderWindows(const engine::GameObject& control) const {
    const RaceMovement* horse = localHorse.Get();
    if (!horse || !horse->CanMove()) return false;
    // Controls are told apart by identity: the very same object must be passed in, not a child or
    // a copy of it.
    if (const auto* jump = horseInputTrigger.Get(); jump && &jump->gameObject() == &control) return true;
    const powerupGUINew* gui = powerupGUI.Get();
    return gui && (gui->boostButton.Get() == &control || gui->magnetButton.Get() == &control ||
                   gui->shieldButton.Get() == &control);
}

// Only while the chat's group stands: once the countdown puts the group away, a tap opens nothing.
void RacingViewGUICallerScript::ShowChatUI() {
    if (MainScene::ChatPanel* window = chat.Get(); window && AnyShowing(uiGroup_chat)) window->ShowChatWindow();
}

void RacingViewGUICallerScript::HideChatUI() {
    if (MainScene::ChatPanel* window = chat.Get()) window->HideChatWindow();
}

void RacingViewGUICallerScript::MoveInPlacementLabel() {
    if (auto* ui = uiFramework.Get()) ui->MoveIn(placementTextGUITransform, MOVE_IN_DELAY);
}
void RacingViewGUICallerScript::MoveOutPlacementLabel() {
    if (auto* ui = uiFramework.Get()) ui->MoveOut(placementTextGUITransform);
}

void RacingViewGUICallerScript::SetPlacementLabelValue(int placement) {
    if (auto* label = placementTextGUI.Get()) label->SetTextFromTerm(PlacementText::PlacementTerm(placement));
}

std::string RacingViewGUICallerScript::AddSuffixToPlacement(int placement) const {
    return PlacementText::AddSuffixToPlacement(placement);
}

void RacingViewGUICallerScript::SetFreeRunScoreUI(float totalDis, float highScore, bool newHighScoreAchieved) {
    auto* board = freeRunScoreUI.Get();
    if (!board) return;
    board->SetHighScoreLabel(highScore);
    board->SetScoreLabel(totalDis);
    board->canShowHighScoreBanner = newHighScoreAchieved;
}

void RacingViewGUICallerScript::ToggleFreeRunScoreUI(bool enable) {
    // While the quest notice stands, a call changes nothing, whether it asks to show or to hide;
    // the results time stays as it was too.
    if (questNotifierShowing()) return;
    // The check itself starts a pending horse level-up's celebration; its panel comes once the
    // board has been seen.
    if (auto* panel = horseLevelUpPanel.Get()) panel->CheckIfLeveledUp();
    auto* board = freeRunScoreUI.Get();
    if (board && uiFramework) board->ToggleScoreUI(*uiFramework, enable);
    if (enable)
        ResultsShown();
    else
        resultsSeenAt = 0;
}

void RacingViewGUICallerScript::CreateQuestNotifier() {
    // Without a template the HUD runs on with no notifier. NoticeWindow then gives null and
    // questNotifierShowing stays false, so the results take their usual course.
    if (questAchievedPrefab.empty() || !runtime().GetTemplates().Has(questAchievedPrefab)) return;
    // The notice is drawn with the HUD, under the UI root; the HUD's scripts sit outside it.
    engine::Transform* parent = &transform().root();
    if (uiFramework && uiFramework->uiRoot) parent = &uiFramework->uiRoot->transform();
    engine::GameObject* made = runtime().GetTemplates().Instantiate(questAchievedPrefab, parent);
    if (!made) return;
    questNotifier = made->GetComponent<QuestAchievedNotice>();
    if (!questNotifier) return;
    if (auto* at = questParticleSpawnPos.Get()) questNotifier->SetParticleSpawnPos(*at);
    // Listening starts only after the notice is known to exist, and its two buttons are wired here
    // once, as the same notice serves each quest.
    Listen(questNotifier->QuestAchieved(),
           [this](QuestAchievedNotice&, const IntIdEventArgs& args) { OnQuestAchieved(args); });
    questNotifier->claimButton().onClick.Add(*this, &RacingViewGUICallerScript::ClaimQuest);
    questNotifier->laterButton().onClick.Add(*this, &RacingViewGUICallerScript::CloseQuestNotification);
}

// The notice is a window over the HUD that opens by itself: while it stands only it and the
// race's own play (the jump area, the power-ups) answer; its claim or later gives the HUD back.
void RacingViewGUICallerScript::OnQuestAchieved(const IntIdEventArgs&) {
    // A quest achieved while the notice is already up does not ask for a second window.
    if (!questNotifier || questNotifierShowing()) return;
    // The request may be answered later, when this screen could be gone, so it holds a Ref to it.
    // A false answer says that the notice did not open.
    WindowStack::ShowWhenFree(QUEST_NOTICE_WINDOW, [self = engine::Ref<RacingViewGUICallerScript>(this)] {
        return self && self->ShowQuestNotice();
    });
}

bool RacingViewGUICallerScript::ShowQuestNotice() {
    engine::GameObject* anchor = NoticeWindow();
    Window* window = anchor ? Window::On(*anchor) : nullptr;
    // The sequence is started from the window's opening callback and not directly, so it does not
    // play if the window fails to open.
    return window && window->Open(nullptr, [this] { questNotifier->StartQuestAchievedSequence(); });
}

engine::GameObject* RacingViewGUICallerScript::NoticeWindow() const {
    // The notifier is held by its notice type, so the cast is needed to reach its game object. A
    // notice that is no component has no window, and the callers get null.
    auto* notice = dynamic_cast<engine::Component*>(questNotifier.Get());
    return notice ? &notice->gameObject() : nullptr;
}

bool RacingViewGUICallerScript::questNotifierShowing() const {
    const engine::GameObject* window = NoticeWindow();
    const WindowStack* stack = windows.Get();
    // Asks the window stack and not the notice itself, so the answer follows the window from its
    // opening until it leaves the stack.
    return window && stack && stack->Has(*window);
}

void RacingViewGUICallerScript::ClaimQuest() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayForwardButton();
    CloseNotice();
    // Must be set before the main scene is loaded, so that the request to show the quests panel is
    // there when it arrives. QuestClaimed is raised in between, while this scene's listeners still
    // exist.
    if (StateDDOL* state = StateDDOL::Instance()) state->SetShowQuestsPanelOnLoad(true);
    QuestClaimed.Raise();
    if (TransDDOL* router = TransDDOL::Instance()) router->LoadMainScene();
}

void RacingViewGUICallerScript::CloseQuestNotification() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackButton();
    CloseNotice();
}

void RacingViewGUICallerScript::CloseNotice() {
    engine::GameObject* anchor = NoticeWindow();
    Window* window = anchor ? Window::On(*anchor) : nullptr;
    // The window may be null here, and the step that hides the panel is handed over with it. That
    // step checks the notifier again, as it may run after this method has returned.
    Window::CloseOrHide(window, [this] {
        if (questNotifier) questNotifier->HideQuestAchievedPanel();
    });
}

void RacingViewGUICallerScript::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    // Lists what the scene or the template has to supply. References that Awake and Start look up
    // themselves, such as uiFramework and countdownLabel, are left out.
    refs.Need("uiGroup_Scoreboard", uiGroup_Scoreboard).Need("uiGroup_Bars", uiGroup_Bars)
        .Need("uiGroup_buttons", uiGroup_buttons).Need("uiGroup_chat", uiGroup_chat)
        .Need("uiGroup_CurrencyPanels", uiGroup_CurrencyPanels).Need("uiGroup_ContinuePanel", uiGroup_ContinuePanel)
        .Need("uiGroup_OutOfEnergy", uiGroup_OutOfEnergy).Need("startButton", startButton)
        .Need("foodPanel", foodPanel).Need("foodDragPanel", foodDragPanel)
        .Need("freeRunDistanceContainer", freeRunDistanceContainer).Need("gameStateWidget", gameStateWidget)
        .Need("countdownWidget", countdownWidget).Need("freeRunZoneLabel", freeRunZoneLabel)
        .Need("outOfEnergyText", outOfEnergyText).Need("gemContinueCost", gemContinueCost)
        .Need("continueBar", continueBar).Need("continueButton", continueButton)
        .Need("adContinueButton", adContinueButton).Need("energyBarIndicatorFlash", energyBarIndicatorFlash)
        .Need("horseInputTrigger", horseInputTrigger).Need("powerupGUI", powerupGUI)
        .NeedTemplate("questAchievedPrefab", questAchievedPrefab)
        .Need("questParticleSpawnPos", questParticleSpawnPos).Need("freeRunScoreUI", freeRunScoreUI);
}

}
