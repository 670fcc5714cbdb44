/*
 * Turns quest progress into a delayed notice and keeps in the plain store which slot is still owed
 * one. A progress event and the check at scene start both lead to Announce, which waits and then
 * raises QuestAchieved. Showing the panel is a separate step, StartQuestAchievedSequence, and
 * HideQuestAchievedPanel ends it. The store key is written before the wait and removed with the
 * answer, so a scene that ends in between does not lose the notice.
 */
#include "quests/log/QuestNotifier.h"

#include "core/flow/StateDDOL.h"
#include "core/hub/OversightModel.h"
#include "mainscene/shell/MainViewShell.h"
#include "quests/level/QuestsModel.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/PlainStore.h"
#include "engine/ui/UIButton.h"

namespace QuillmoorGames::Stallwend {

QuestNotifier::QuestNotifier() {
    // Invoke and CancelInvoke find the method by this string, so it has to match theirs exactly.
    RegisterMethod("QuestAchievementDelay", &QuestNotifier::QuestAchievementDelay);
}

// claimButton() and laterButton() dereference these refs unchecked, so both must be set before
// either is called.
void QuestNotifier::SetButtons(engine::ui::UIButton& claim, engine::ui::UIButton& later) {
    claimButton_ = claim;
    laterButton_ = later;
}

void QuestNotifier::Start() {
    uiFramework = FindObjectOfType<UIFramework>();
    inMainScene_ = runtime().GetSceneManager().GetActiveScene().name == MAIN_SCENE;
    if (auto* hub = FindObjectOfType<OversightModel>()) questsModel = hub->SharedModel<QuestsModel>();
    if (questsModel)
        progressSubscription = questsModel->OnQuestProgress.Subscribe(
            [this](QuestsModel&, const IntIdEventArgs& args) { OnQuestProgress(args); });
    auto* state = StateDDOL::Instance();
    if (!inMainScene_ || !state || !state->ShowQuestsPanelOnLoad()) {
        AnnounceDue();
        return;
    }
    // Opening the log counts as the answer; a key left here would announce the same quest again in
    // a later scene.
    runtime().GetPrefs().DeleteKey(NOTICE_DUE_KEY);
    if (auto* shell = FindObjectOfType<MainScene::MainViewShell>()) shell->ShowQuestsUI();
    StartCoroutine(ClearShowQuestsOnLoad());
}

void QuestNotifier::AnnounceDue() {
    engine::prefs::PlainStore& store = runtime().GetPrefs();
    if (!store.HasKey(NOTICE_DUE_KEY) || !questsModel) return;
    // The stored slot is any number; a slot outside the current list is not claimable.
    int slot = store.GetInt(NOTICE_DUE_KEY, QuestsModel::EMPTY_QUEST);
    // Keeps the stored slot if it is still claimable, else takes the lowest one that is: with 2
    // stored but already claimed, and 1 and 3 claimable, the loop stops at 1.
    for (int other = 0; other < QuestsModel::MAX_QUESTS_PER_LEVEL && !questsModel->IsQuestClaimable(slot); ++other)
        if (questsModel->IsQuestClaimable(other)) slot = other;
    if (questsModel->IsQuestClaimable(slot))
        StartCoroutine(Announce(IntIdEventArgs(slot), NOTICE_DELAY));
    else
        store.DeleteKey(NOTICE_DUE_KEY);
}

// The free currency drop reads the request when the scene starts, so that its dialog does
// not open over the log: it is cleared once every start has run.
engine::Routine QuestNotifier::ClearShowQuestsOnLoad() {
    co_await engine::NextFrame{};
    if (auto* state = StateDDOL::Instance()) state->SetShowQuestsPanelOnLoad(false);
}

void QuestNotifier::OnDestroy() {
    // The handler captures this, so the subscription must not outlive the component.
    progressSubscription = {};
    questsModel.reset();
}

void QuestNotifier::OnQuestProgress(const IntIdEventArgs& args) {
    // While notices are disabled the key is not written either, so the quest is not announced at
    // the next start.
    if (questNotificationDisabled || !questsModel || !questsModel->IsQuestClaimable(args.ID)) return;
    // Due with the progress that earned it, in the same step.
    runtime().GetPrefs().SetInt(NOTICE_DUE_KEY, args.ID);
    const auto type = questsModel->GetQuestType(args.ID);
    StartCoroutine(Announce(args, type == QuestType::FEED_HORSE ? FEED_NOTICE_DELAY : NOTICE_DELAY));
}

// args is taken by value because the routine resumes after the event's own argument may be gone.
engine::Routine QuestNotifier::Announce(IntIdEventArgs args, double delay) {
    co_await engine::WaitForSeconds{delay};
    questAchieved.Raise(*this, args);
}

void QuestNotifier::SetParticleSpawnPos(engine::Transform& spawnPos) { particleEffectSpawnPos = spawnPos; }

void QuestNotifier::StartQuestAchievedSequence() {
    // Set before the panel moves in, so that IsShowing() is already true during the 0.2 s delay.
    isShowing = true;
    if (auto* effect = currentParticleEffect.Get()) Destroy(*effect);
    currentParticleEffect.Reset();
    if (auto* at = particleEffectSpawnPos.Get()) {
        currentParticleEffect = runtime().GetTemplates().Instantiate(questAchParticleEffect, at->position(),
                                                                       engine::Quaternion::identity, at);
    }
    if (auto* sound = SoundManager::Instance()) sound->PlayOnce(questAchievedSound);
    Invoke("QuestAchievementDelay", SHOW_DELAY);
}

void QuestNotifier::QuestAchievementDelay() {
    if (auto* framework = uiFramework.Get()) framework->MoveIn(gameObject(), UIFramework::standardMoveInDelay);
    isShowing = true;
}

// The notice's answer, its claim or its later.
void QuestNotifier::HideQuestAchievedPanel() {
    runtime().GetPrefs().DeleteKey(NOTICE_DUE_KEY);
    if (auto* effect = currentParticleEffect.Get()) Destroy(*effect);
    currentParticleEffect.Reset();
    // An answer within the delay would otherwise be followed by the panel moving in again.
    CancelInvoke("QuestAchievementDelay");
    if (auto* framework = uiFramework.Get()) framework->MoveOut(gameObject());
    isShowing = false;
}

void QuestNotifier::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("questAchParticleEffect", questAchParticleEffect).Need("claimButton", claimButton_)
        .Need("laterButton", laterButton_).Need("questAchievedSound", questAchievedSound);
}

}
