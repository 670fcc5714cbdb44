#pragma once

#include "core/common/IntIdEventArgs.h"
#include "engine/core/Event.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class UIButton;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The quest-achieved notice: the shell makes it once per scene from the template below, under
// the root of the quest log's hierarchy, and drives it. The quests' QuestNotifier implements it
// on the template's root object.
class QuestAchievedNotice {
public:
    static constexpr const char* TEMPLATE = "QuestAchievedNotice";

    virtual ~QuestAchievedNotice() = default;
    // The shell adds its claim and later handlers to these buttons' click lists.
    virtual engine::ui::UIButton& claimButton() = 0;
    virtual engine::ui::UIButton& laterButton() = 0;
    // While set, quest progress raises no notice.
    virtual void SetQuestNotificationDisabled(bool disabled) = 0;
    virtual void SetParticleSpawnPos(engine::Transform& spawnPos) = 0;
    // The effect, the sound, and 0.2 s later the notice moves in.
    virtual void StartQuestAchievedSequence() = 0;
    // The effect is destroyed and the notice moves out.
    virtual void HideQuestAchievedPanel() = 0;
    // From the sequence's start until the notice is hidden.
    virtual bool IsShowing() const = 0;
    // A quest became claimable (ID = its slot); raised 1 s after the report (3 s for a feeding
    // quest) unless notifications are disabled.
    virtual engine::Event<QuestAchievedNotice&, const IntIdEventArgs&>& QuestAchieved() = 0;
};

}
