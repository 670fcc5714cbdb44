#include "mainscene/levelup/HorseLevelUpPanel.h"

#include "core/banks/XPandLevelBank.h"
#include "core/flow/TransDDOL.h"
#include "core/hub/MainViewShop.h"
#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/sound/SoundManager.h"
#include "mainscene/levelup/HorseCloseUpView.h"
#include "mainscene/levelup/HorseLevelUpDue.h"
#include "ui/UIFramework.h"
#include "ui/WindowStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/math/Quaternion.h"

namespace QuillmoorGames::Stallwend::MainScene {

namespace {
// The main view shell's script lives on the main scene's object tagged "Scripts".
template <class T>
T* OnScripts() {
    engine::GameObject* scripts = engine::GameObject::FindWithTag(HorseLevelUpPanel::SCRIPTS_TAG);
    return scripts ? scripts->GetComponent<T>() : nullptr;
}
}

HorseLevelUpPanel::HorseLevelUpPanel() {
    RegisterMethod("ShowPanelDelayed", &HorseLevelUpPanel::ShowPanelDelayed);
    RegisterMethod("OpenPrizeScreen", &HorseLevelUpPanel::OpenPrizeScreen);
    RegisterMethod("ShowPrize", &HorseLevelUpPanel::ShowPrize);
}

void HorseLevelUpPanel::Awake() {
    uiFramework = engine::Object::FindObjectOfType<UIFramework>();
    inMainScene = runtime().GetSceneManager().GetActiveScene().name == MAIN_SCENE;
}

void HorseLevelUpPanel::Start() {
    SubscribeToEvents();
    HorseLevelUpDue due(runtime().GetPrefs());
    if (!inMainScene) {
        // A level-up reached here is celebrated as its XP shows; one due from before at the next check.
        dueFromBefore = due.Panel().has_value();
        return;
    }
    if (due.Prize()) {
        Invoke("OpenPrizeScreen", OPEN_PRIZE_ON_LOAD_DELAY);
        return;
    }
    // A panel no scene got an answer for comes at its turn; a horse sold meanwhile (its level
    // back to 1) has none to come.
    const auto slot = due.Panel();
    if (!slot || !xpBank) return;
    if (xpBank->CalcHorseLevel(*slot) <= 1) {
        due.Answered();
        return;
    }
    celebrating = true;
    ShowLevel();
    ShowPanelDelayed();
}

void HorseLevelUpPanel::SubscribeToEvents() {
    if (!oversightModel) oversightModel = engine::Object::FindObjectOfType<OversightModel>();
    OversightModel* hub = oversightModel.Get();
    if (!hub || xpBank) return;
    xpBank = hub->SharedXpAndLevelBank();
    levelChanged = xpBank->HorseLevelChanged.Subscribe(
        [this](XPandLevelBank&, const IntIdEventArgs& args) { OnHorseLevelUp(args); });
}

// A level reached in a race is kept as due in the step that reached it; one reached while the
// panel stands is told by the same panel.
void HorseLevelUpPanel::OnHorseLevelUp(const IntIdEventArgs& args) {
    if (!inMainScene) HorseLevelUpDue(runtime().GetPrefs()).LevelUp(args.ID);
    ShowLevel();
    if (!celebrating) leveledUpSinceLastChecked = true;
}

int HorseLevelUpPanel::HorseShown() const {
    if (const auto slot = HorseLevelUpDue(runtime().GetPrefs()).Panel()) return *slot;
    const OversightModel* hub = oversightModel.Get();
    return hub ? hub->SelectedHorse() : -1;
}

void HorseLevelUpPanel::ShowLevel() {
    if (auto* label = horseLevel.Get(); label && xpBank)
        label->SetTextFromTerm(HORSE_LEVEL_PARAM, std::to_string(xpBank->CalcHorseLevel(HorseShown())),
                               HORSE_LEVEL_TERM);
}

bool HorseLevelUpPanel::CheckIfLeveledUp() {
    const bool due = GetHasLeveledUp();
    leveledUpSinceLastChecked = false;
    if (!due) return false;
    StartSequence();
    return true;
}

bool HorseLevelUpPanel::GetHasLeveledUp() const {
    return leveledUpSinceLastChecked || (dueFromBefore && !celebrating && HorseLevelUpDue(runtime().GetPrefs()).Panel());
}

engine::GameObject* HorseLevelUpPanel::MakeEffect(const std::string& effect) {
    engine::Transform* at = particleEffectSpawnPos.Get();
    if (!at || effect.empty()) return nullptr;
    return runtime().GetTemplates().Instantiate(effect, at->position(), engine::Quaternion::identity, at);
}

void HorseLevelUpPanel::StartSequence() {
    celebrating = true;
    ShowLevel();
    currentParticleEffects[0] = MakeEffect(burstParticleEffect);
    currentParticleEffects[1] = MakeEffect(sustainParticleEffect);
    if (auto* sound = SoundManager::Instance()) sound->PlayLevelUp();
    Invoke("ShowPanelDelayed", SHOW_PANEL_DELAY);
}

// The panel opens by itself: it waits its turn in the line (in a race, until the results board
// has stood), and then stands until it is answered.
void HorseLevelUpPanel::ShowPanelDelayed() {
    isShowing_ = true;
    WindowStack::ShowWhenFree(LEVEL_UP_WINDOW, [self = engine::Ref<HorseLevelUpPanel>(this)] {
        if (!self || !self->isShowing_ || !WindowStack::Open(self->gameObject())) return false;
        if (auto* framework = self->uiFramework.Get())
            framework->MoveIn(self->gameObject(), UIFramework::standardMoveInDelay);
        return true;
    });
}

void HorseLevelUpPanel::HidePanel() {
    for (auto& effect : currentParticleEffects) {
        if (effect) engine::Object::Destroy(effect.Get());
        effect.Reset();
    }
    isShowing_ = false;
    celebrating = false;
    dueFromBefore = false;
    HorseLevelUpDue(runtime().GetPrefs()).Answered();
    if (auto* framework = uiFramework.Get()) framework->MoveOut(gameObject());
    WindowStack::Close(gameObject());
}

// The draw is due from the claim until it opens, wherever the claim leads first.
void HorseLevelUpPanel::ClaimPrize() {
    const int horse = HorseShown();
    HidePanel();
    HorseLevelUpDue(runtime().GetPrefs()).Claimed(horse);
    if (inMainScene) {
        OpenPrizeScreen();
        return;
    }
    if (TransDDOL* router = TransDDOL::Instance()) router->LoadMainScene();
}

void HorseLevelUpPanel::OpenPrizeScreen() {
    if (auto* shell = OnScripts<HorseCloseUpView>()) shell->ShowHorseCloseUpView();
    Invoke("ShowPrize", PRIZE_AFTER_CLOSE_UP_DELAY);
}

// The draw waits its turn: the close-up's glide and any window still open go first.
void HorseLevelUpPanel::ShowPrize() {
    auto* shell = OnScripts<MainViewShop>();
    const OversightModel* hub = oversightModel.Get();
    if (!shell || !hub) return;
    shell->ShowPrizeUIWhenFree(HorseLevelUpDue(runtime().GetPrefs()).Prize().value_or(hub->SelectedHorse()));
}

void HorseLevelUpPanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("particleEffectSpawnPos", particleEffectSpawnPos)
        .NeedTemplate("burstParticleEffect", burstParticleEffect)
        .NeedTemplate("sustainParticleEffect", sustainParticleEffect).Need("horseLevel", horseLevel)
        .Need("claimButton", claimButton).Need("closeButton", closeButton);
}

}
