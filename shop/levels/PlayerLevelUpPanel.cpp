/*
 * Runs the level-up celebration from the level change to the feedback prize. OnPlayerLevelUp only
 * fills the labels and sets a flag; CheckIfLeveledUp later consumes that flag and starts the
 * sequence of effects, sound and a delayed ShowPanel. The panel then opens at once if its window
 * is already open, or else through WindowStack. Hide ends the showing and either closes the window
 * or leaves it open for AskForFeedback, whose events lead to GrantPrize. The flag isShowing_ ties
 * these delayed steps together, so a closed showing cannot bring the panel in later.
 */
#include "shop/levels/PlayerLevelUpPanel.h"

#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"
#include "core/hub/PlayerLevelReward.h"
#include "core/sound/SoundManager.h"
#include "horses/bodies/HorseSpawner.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "online/feedback/EarlyFeedbackAsker.h"
#include "shop/levels/LevelRewardsPanel.h"
#include "ui/UIFramework.h"
#include "ui/Window.h"
#include "ui/WindowStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend::MainScene {

PlayerLevelUpPanel::PlayerLevelUpPanel() {
    // Invoke and CancelInvoke find these methods by name, so the strings here must match the ones
    // used there.
    RegisterMethod("ShowPanel", &PlayerLevelUpPanel::ShowPanel);
    RegisterMethod("AskForFeedback", &PlayerLevelUpPanel::AskForFeedback);
}

void PlayerLevelUpPanel::Awake() {
    uiFramework = FindObjectOfType<UIFramework>();
    mainUI = FindObjectOfType<MainViewGUICallerScript>();
    horseSpawner = FindObjectOfType<HorseSpawner>();
    earlyFeedbackAsker = FindObjectOfType<EarlyFeedbackAsker>();
}

void PlayerLevelUpPanel::Start() {
    oversightModel = FindObjectOfType<OversightModel>();
    OversightModel* hub = oversightModel.Get();
    if (!hub) return;
    // The shared pointer keeps the bank alive for as long as this panel holds it.
    levelBank = hub->SharedXpAndLevelBank();
    levelChanged = levelBank->PlayerLevelChanged.Subscribe(
        [this](XPandLevelBank&, const IntIdEventArgs& args) { OnPlayerLevelUp(args); });
}

void PlayerLevelUpPanel::OnPlayerLevelUp(const IntIdEventArgs& args) {
    const int level = args.ID;
    const auto& rewards = PlayerLevelReward::GetPlayerLevelRewards();
    // Level 1 uses row 0, so valid levels run from 1 to the number of rows. Outside that range the
    // panel keeps its earlier contents and no celebration is flagged.
    if (level < 1 || level > static_cast<int>(rewards.size())) {
        engine::Log::Warning("PlayerLevelUpPanel: no rewards for level " + std::to_string(level));
        return;
    }
    const PlayerLevelReward& reward = rewards[static_cast<std::size_t>(level - 1)];
    if (auto* label = playerLevel.Get()) label->SetText("Level " + std::to_string(level));
    if (auto* label = horseshoesAdded.Get()) label->SetText("+ " + std::to_string(reward.Horseshoes()));
    if (auto* label = gemsAdded.Get()) label->SetText("+ " + std::to_string(reward.Gems()));
    if (auto* label = levelLabel.Get()) label->SetText(std::to_string(level));
    if (auto* panel = levelRewardsPanel.Get()) {
        // Set before SetRewards, which needs the spawner to place the horse model.
        panel->SetHorseSpawner(horseSpawner.Get());
        panel->SetHeadingText(level);
        panel->SetRewards(reward);
    }
    // If two levels come before the next check, the second overwrites the labels and a single
    // celebration shows the later level.
    leveledUpSinceLastChecked = true;
}

bool PlayerLevelUpPanel::CheckIfLeveledUp(const engine::GameObject* from) {
    // Each flagged level-up is reported once; a second call returns false until the level changes
    // again.
    if (!leveledUpSinceLastChecked) return false;
    // Handed over from the log, the panel's window is open from here on, through the celebration
    // (the panel comes in after it).
    if (Window* window = Window::On(gameObject()); from && window) window->Open(from, [] {});
    // A null from skips the early opening above, so ShowPanel will find the window closed, unless
    // something else opened it, and will queue the panel.
    StartSequence();
    leveledUpSinceLastChecked = false;
    return true;
}

engine::GameObject* PlayerLevelUpPanel::MakeEffect(const std::string& effect) {
    engine::Transform* at = particleEffectSpawnPos.Get();
    // No spawn point or an empty effect name simply means no effect.
    if (!at || effect.empty()) return nullptr;
    return runtime().GetTemplates().Instantiate(effect, at->position(), engine::Quaternion::identity, at);
}

void PlayerLevelUpPanel::DestroyEffects() {
    for (auto& effect : currentParticleEffects) {
        if (auto* made = effect.Get()) Destroy(made);
        // The reference is cleared as well, so a later call finds nothing left to destroy.
        effect.Reset();
    }
}

void PlayerLevelUpPanel::StartSequence() {
    // Effects still running from an earlier sequence are removed before their slots are filled
    // again.
    DestroyEffects();
    currentParticleEffects[0] = MakeEffect(burstParticleEffect);
    currentParticleEffects[1] = MakeEffect(sustainParticleEffect);
    if (auto* sound = SoundManager::Instance()) sound->PlayLevelUp();
    // Set before the delayed call, because ShowPanelNow refuses to open once this is false.
    isShowing_ = true;
    Invoke("ShowPanel", SHOW_PANEL_DELAY);
}

// Handed over from the quest log, the panel comes in now; otherwise it waits its turn. The
// tutorial's level-up step waits for the panel, so it opens during the tutorial too.
void PlayerLevelUpPanel::ShowPanel() {
    if (const Window* window = Window::On(gameObject()); window && window->IsOpen()) {
        ShowPanelNow();
        return;
    }
    // The callback may run much later, so it holds a Ref and checks it instead of relying on this
    // still being there.
    WindowStack::ShowWhenFree(
        LEVEL_UP_WINDOW, [self = engine::Ref<PlayerLevelUpPanel>(this)] { return self && self->ShowPanelNow(); },
        WindowLine::Tutorial::Opens);
}

bool PlayerLevelUpPanel::ShowPanelNow() {
    Window* window = Window::On(gameObject());
    // False when the panel was closed while waiting or its window is missing or does not open;
    // ShowWhenFree gets that answer through the callback.
    return isShowing_ && window && window->Open();
}

void PlayerLevelUpPanel::Hide() {
    if (!isShowing_) return;
    // Cleared first, so a callback still waiting in WindowStack will not open the panel.
    isShowing_ = false;
    // Closed before it came in: it does not come in later.
    CancelInvoke("ShowPanel");
    DestroyEffects();
    if (auto* sound = SoundManager::Instance()) sound->PlayBackButton();
    Window* window = Window::On(gameObject());
    // The question follows from this window: it stays open, holding the view, until the question
    // takes its place; its items leave now, and answer nothing on their way out.
    if (auto* asker = earlyFeedbackAsker.Get(); asker && asker->DisplayFeedbackDialog()) {
        if (auto* framework = uiFramework.Get()) framework->MoveOut(gameObject());
        // The delay leaves the items time to move out before the question is opened.
        Invoke("AskForFeedback", FEEDBACK_DELAY);
        return;
    }
    if (window) window->Close();
}

// The question takes the panel's place: opened from its window, which then closes.
void PlayerLevelUpPanel::AskForFeedback() {
    EarlyFeedbackAsker* asker = earlyFeedbackAsker.Get();
    const bool asked = asker && asker->AskForFeedback(&gameObject());
    // The window closes whether or not the question was opened, so a refusal does not leave it
    // holding the view.
    if (auto* window = Window::On(gameObject())) window->Close([] {});
    if (!asked) return;
    // Subscribed only once the question has really been asked; the events are handled by the two
    // methods below.
    feedbackFinished = asker->FeedbackFinished.Subscribe(
        [this](EarlyFeedbackAsker& sender, const EventArgs& args) { FeedbackFinished(sender, args); });
    givePrize = asker->GivePrize.Subscribe(
        [this](EarlyFeedbackAsker& sender, const EventArgs& args) { GrantPrize(sender, args); });
}

void PlayerLevelUpPanel::FeedbackFinished(EarlyFeedbackAsker&, const EventArgs&) {
    // Both subscriptions go together, since a finished question can no longer give a prize here.
    feedbackFinished.Reset();
    givePrize.Reset();
}

// The prize screen shows the horse whose level the prize raised.
void PlayerLevelUpPanel::GrantPrize(EarlyFeedbackAsker&, const EventArgs&) {
    // Dropped before the prize is given, so a repeated event cannot raise the horse's level twice.
    feedbackFinished.Reset();
    givePrize.Reset();
    OversightModel* hub = oversightModel.Get();
    if (!hub) return;
    // The level is raised before the prize screen is requested, so that screen follows a level
    // already gained.
    hub->XpAndLevelBank().IncreaseHorseLevel(hub->SelectedHorse());
    if (auto* shell = mainUI.Get()) shell->ShowPrizeUIWhenFree(hub->SelectedHorse());
}

void PlayerLevelUpPanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    // Only references set in the scene are listed; those looked up in Awake and Start are checked
    // for null where they are used.
    refs.Need("particleEffectSpawnPos", particleEffectSpawnPos)
        .NeedTemplate("burstParticleEffect", burstParticleEffect)
        .NeedTemplate("sustainParticleEffect", sustainParticleEffect).Need("playerLevel", playerLevel)
        .Need("horseshoesAdded", horseshoesAdded).Need("gemsAdded", gemsAdded).Need("levelLabel", levelLabel)
        .Need("levelRewardsPanel", levelRewardsPanel).Need("okButton", okButton).Need("shareButton", shareButton);
}

}
