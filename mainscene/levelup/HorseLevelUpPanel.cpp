#include "mainscene/levelup/HorseLevelUpPanel.h"

#include "core/banks/XPandLevelBank.h"
#include "core/flow/StateDDOL.h"
#include "core/flow/TransDDOL.h"
#include "core/hub/MainViewShop.h"
#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/sound/SoundManager.h"
#include "mainscene/levelup/HorseCloseUpView.h"
#include "ui/Window.h"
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
    inMainScene = runtime().GetSceneManager().GetActiveScene().name == MAIN_SCENE;
}

void HorseLevelUpPanel::Start() {
    SubscribeToEvents();
    if (!inMainScene) return;
    StateDDOL* state = StateDDOL::Instance();
    if (state && state->ShowHorseLevelUpOnLoad) {
        Invoke("OpenPrizeScreen", OPEN_PRIZE_ON_LOAD_DELAY);
        state->ShowHorseLevelUpOnLoad = false;
    }
}

void HorseLevelUpPanel::SubscribeToEvents() {
    if (!oversightModel) oversightModel = engine::Object::FindObjectOfType<OversightModel>();
    OversightModel* hub = oversightModel.Get();
    if (!hub || xpBank) return;
    xpBank = hub->SharedXpAndLevelBank();
    levelChanged = xpBank->HorseLevelChanged.Subscribe(
        [this](XPandLevelBank&, const IntIdEventArgs& args) { OnHorseLevelUp(args); });
}

void HorseLevelUpPanel::OnHorseLevelUp(const IntIdEventArgs&) {
    const OversightModel* hub = oversightModel.Get();
    if (auto* label = horseLevel.Get(); label && hub)
        label->SetTextFromTerm(HORSE_LEVEL_PARAM, std::to_string(xpBank->CalcHorseLevel(hub->SelectedHorse())),
                               HORSE_LEVEL_TERM);
    leveledUpSinceLastChecked = true;
}

bool HorseLevelUpPanel::CheckIfLeveledUp() {
    if (!leveledUpSinceLastChecked) return false;
    StartSequence();
    leveledUpSinceLastChecked = false;
    return true;
}

engine::GameObject* HorseLevelUpPanel::MakeEffect(const std::string& effect) {
    engine::Transform* at = particleEffectSpawnPos.Get();
    if (!at || effect.empty()) return nullptr;
    return runtime().GetTemplates().Instantiate(effect, at->position(), engine::Quaternion::identity, at);
}

void HorseLevelUpPanel::StartSequence() {
    currentParticleEffects[0] = MakeEffect(burstParticleEffect);
    currentParticleEffects[1] = MakeEffect(sustainParticleEffect);
    if (auto* sound = SoundManager::Instance()) sound->PlayLevelUp();
    Invoke("ShowPanelDelayed", SHOW_PANEL_DELAY);
}

// The panel opens by itself: it waits its turn in the line (in a race, until the results board
// has been shown).
void HorseLevelUpPanel::ShowPanelDelayed() {
    isShowing_ = true;
    WindowStack::ShowWhenFree(LEVEL_UP_WINDOW, [self = engine::Ref<HorseLevelUpPanel>(this)] {
        Window* window = self ? Window::On(self->gameObject()) : nullptr;
        return window && self->isShowing_ && window->Open();
    });
}

void HorseLevelUpPanel::HidePanel() {
    for (auto& effect : currentParticleEffects) {
        if (effect) engine::Object::Destroy(effect.Get());
        effect.Reset();
    }
    isShowing_ = false;
    if (Window* window = Window::On(gameObject())) window->Close();
}

void HorseLevelUpPanel::ClaimPrize() {
    HidePanel();
    if (inMainScene) {
        OpenPrizeScreen();
        return;
    }
    if (StateDDOL* state = StateDDOL::Instance()) state->ShowHorseLevelUpOnLoad = true;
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
    if (shell && hub) shell->ShowPrizeUIWhenFree(hub->SelectedHorse());
}

void HorseLevelUpPanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("particleEffectSpawnPos", particleEffectSpawnPos)
        .NeedTemplate("burstParticleEffect", burstParticleEffect)
        .NeedTemplate("sustainParticleEffect", sustainParticleEffect).Need("horseLevel", horseLevel)
        .Need("claimButton", claimButton).Need("closeButton", closeButton);
}

}
