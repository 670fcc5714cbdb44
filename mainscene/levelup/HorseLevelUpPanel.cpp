#include "mainscene/levelup/HorseLevelUpPanel.h"

#include "core/banks/XPandLevelBank.h"
#include "core/flow/TransDDOL.h"
#include "core/hub/MainViewShop.h"
#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/sound/SoundManager.h"
#include "mainscene/levelup/HorseCloseUpView.h"
#include "mainscene/levelup/HorseLevelUpDue.h"
#include "mainscene/stables/StablesModel.h"
#include "ui/Window.h"
#include "ui/WindowStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
    RegisterMethod("AskTurn", &HorseLevelUpPanel::AskTurn);
}

void HorseLevelUpPanel::Awake() {
    inMainScene = runtime().GetSceneManager().GetActiveScene().name == MAIN_SCENE;
}

void HorseLevelUpPanel::Start() {
    SubscribeToEvents();
    HorseLevelUpDue due(runtime().GetPrefs());
    DropGone(due);
    if (!inMainScene) {
        // A level-up reached here is celebrated as its XP shows; one due from before at the next check.
        dueFromBefore = due.Panel().has_value();
        return;
    }
    // What the races left comes one at a time: the draws their claims asked for first (the
    // close-up leads to them), then the panels no scene got an answer for, each in the order earned.
    if (due.Prize())
        Invoke("OpenPrizeScreen", OPEN_PRIZE_ON_LOAD_DELAY);
    else
        AskTurn();
}

// A horse sold meanwhile (its stable empty, or a new horse there, back at level 1) has no
// level-up left to see.
void HorseLevelUpPanel::DropGone(HorseLevelUpDue& due) const {
    if (!xpBank) return;
    const OversightModel* hub = oversightModel.Get();
    StablesModel* stables = hub ? hub->Model<StablesModel>() : nullptr;
    due.DropWhere([&](int slot) {
        return xpBank->CalcHorseLevel(slot) <= 1 || (stables && stables->GetHorseInStable(slot) < 0);
    });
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
    WindowStack::ShowWhenFree(LEVEL_UP_WINDOW,
                              [self = engine::Ref<HorseLevelUpPanel>(this)] { return self && self->OpenPanel(); });
}

bool HorseLevelUpPanel::OpenPanel() {
    Window* window = Window::On(gameObject());
    return isShowing_ && window && window->Open();
}

// In the main scene what is due comes one at a time, at the level-up's turn in the line.
void HorseLevelUpPanel::AskTurn() {
    HorseLevelUpDue due(runtime().GetPrefs());
    if (!due.Prize() && !due.Panel()) return;
    WindowStack::ShowWhenFree(LEVEL_UP_WINDOW,
                              [self = engine::Ref<HorseLevelUpPanel>(this)] { return self && self->OpenDue(); });
}

// The next draw due, else the next panel. A draw asks for the turn of what follows as it opens,
// so that comes once the draw has closed; a panel asks when it is answered.
bool HorseLevelUpPanel::OpenDue() {
    HorseLevelUpDue due(runtime().GetPrefs());
    while (const auto slot = due.Prize()) {
        if (auto* shell = OnScripts<MainViewShop>()) shell->ShowPrizeUIForHorse(*slot);
        // The draw, as it opens, marks its horse's prize seen.
        if (!due.PrizeDue(*slot)) {
            AskTurn();
            return true;
        }
        engine::Log::Info("HorseLevelUpPanel: the prize draw of stable slot " + std::to_string(*slot) +
                          " did not open; its prize is not kept");
        due.PrizeShown(*slot);
    }
    if (!due.Panel()) return false;
    celebrating = true;
    isShowing_ = true;
    ShowLevel();
    return OpenPanel();
}

// The panel's way out, either answer.
void HorseLevelUpPanel::Close() {
    for (auto& effect : currentParticleEffects) {
        if (effect) engine::Object::Destroy(effect.Get());
        effect.Reset();
    }
    isShowing_ = false;
    celebrating = false;
    dueFromBefore = false;
    if (Window* window = Window::On(gameObject())) window->Close();
}

// The next horse's panel due comes after it: in the main scene at its turn, in a race with its
// own celebration.
void HorseLevelUpPanel::HidePanel() {
    const int horse = HorseShown();
    Close();
    HorseLevelUpDue due(runtime().GetPrefs());
    due.Answered(horse);
    if (inMainScene)
        AskTurn();
    else if (due.Panel())
        StartSequence();
}

// The draw is due from the claim until it opens, wherever the claim leads first.
void HorseLevelUpPanel::ClaimPrize() {
    const int horse = HorseShown();
    Close();
    HorseLevelUpDue(runtime().GetPrefs()).Claimed(horse);
    if (inMainScene) {
        OpenPrizeScreen();
        return;
    }
    if (TransDDOL* router = TransDDOL::Instance()) router->LoadMainScene();
}

// The close-up first; the draw then waits its turn, after the close-up's glide and any window
// still open.
void HorseLevelUpPanel::OpenPrizeScreen() {
    if (auto* shell = OnScripts<HorseCloseUpView>()) shell->ShowHorseCloseUpView();
    Invoke("AskTurn", PRIZE_AFTER_CLOSE_UP_DELAY);
}

void HorseLevelUpPanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("particleEffectSpawnPos", particleEffectSpawnPos)
        .NeedTemplate("burstParticleEffect", burstParticleEffect)
        .NeedTemplate("sustainParticleEffect", sustainParticleEffect).Need("horseLevel", horseLevel)
        .Need("claimButton", claimButton).Need("closeButton", closeButton);
}

}
