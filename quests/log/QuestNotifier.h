#pragma once

#include "core/sound/SoundManager.h"
#include "mainscene/shell/QuestAchievedNotice.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}

namespace QuillmoorGames::Stallwend {

class QuestsModel;
class UIFramework;
namespace MainScene {
class MainViewShell;
}

// The quest-achieved notice, on the root of its template, which the main view's and the race
// view's shells make and drive: a quest that has just turned claimable is announced 1 s
// later (3 s for a feeding quest, whose horse is still eating), with particles and a sound.
// The notice is due in the store from the step the quest turned claimable until it is answered
// (its claim or later), so a notice that no scene got an answer for is announced again when the
// next play scene starts, while a quest is still claimable; other quests already claimable then
// are not announced. In the main scene it opens the quest log when a claim in the race scene
// asked for it, which answers a notice still due.
class QuestNotifier : public engine::Behaviour, public MainScene::QuestAchievedNotice {
public:
    static constexpr const char* PARTICLE_TEMPLATE = "QuestAchievedEffect";
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr double NOTICE_DELAY = 1.0;
    static constexpr double FEED_NOTICE_DELAY = 3.0;
    static constexpr double SHOW_DELAY = 0.2;
    // The slot of the quest whose notice is due (plain store).
    static constexpr const char* NOTICE_DUE_KEY = "QuestNoticeDue";

    QuestNotifier();

    std::string questAchParticleEffect = PARTICLE_TEMPLATE;
    Clip questAchievedSound;
    bool questNotificationDisabled = false;

    bool IsShowing() const override { return isShowing; }
    bool inMainScene() const { return inMainScene_; }
    void SetButtons(engine::ui::UIButton& claim, engine::ui::UIButton& later);

    engine::ui::UIButton& claimButton() override { return *claimButton_; }
    engine::ui::UIButton& laterButton() override { return *laterButton_; }
    void SetQuestNotificationDisabled(bool disabled) override { questNotificationDisabled = disabled; }
    void SetParticleSpawnPos(engine::Transform& spawnPos) override;
    void StartQuestAchievedSequence() override;
    void HideQuestAchievedPanel() override;
    engine::Event<QuestAchievedNotice&, const IntIdEventArgs&>& QuestAchieved() override { return questAchieved; }
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;
    void OnDestroy() override;

private:
    void OnQuestProgress(const IntIdEventArgs& args);
    void QuestAchievementDelay();
    engine::Routine Announce(IntIdEventArgs args, double delay);
    engine::Routine ClearShowQuestsOnLoad();
    // A notice still due: announced again for a quest still claimable, else dropped.
    void AnnounceDue();

    engine::Ref<engine::ui::UIButton> claimButton_, laterButton_;
    engine::Ref<engine::Transform> particleEffectSpawnPos;
    engine::Ref<engine::GameObject> currentParticleEffect;
    bool inMainScene_ = false;
    bool isShowing = false;
    engine::Event<QuestAchievedNotice&, const IntIdEventArgs&> questAchieved;
    std::shared_ptr<QuestsModel> questsModel;
    engine::Ref<UIFramework> uiFramework;
    engine::Subscription progressSubscription;
};

}
