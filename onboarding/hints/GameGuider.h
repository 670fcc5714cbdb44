#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <string>

class MainSceneEventController;
class PointingArrow;
namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace QuillmoorGames::Stallwend::MainScene {

class FarmUI;
class HelpPointer;
class LevelProgressPanel;
class MainViewGUICallerScript;
class StablesCamera;

// The guide of a new player up to level 7: it points at the quest button, shows a finger
// dragging across the stables view until the player has dragged it once, and at level 1 shows
// how to feed the horse and plant food. At level 8 it points at the level bar until the level
// panel opens, then goes for good. It works whichever of it and the tutorial switch starts first.
class GameGuider : public engine::Behaviour {
public:
    enum class GuideStatus { Nothing = 0, QuestButton = 1, PlayerXPButton = 2, StableDrag = 3 };

    static constexpr const char* PLAYER_HAS_DRAGGED_KEY = "playerHasDragged";
    static constexpr int LAST_GUIDED_LEVEL = 7;
    static constexpr float QUEST_ARROW_DISTANCE = 0.15f;
    static constexpr float QUEST_ARROW_OFFSET = 0.15f;
    static constexpr float LEVEL_BAR_ARROW_DISTANCE = 0.9f;
    static constexpr double GUIDE_DELAY = 0.5;
    static constexpr const char* FIRST_SLOT = "AvailSlot1(Clone)";
    static constexpr const char* APPLE_SPRITE = "food1";

    std::string arrowPrefab;
    engine::Ref<engine::GameObject> questButton;
    engine::Ref<engine::GameObject> playerLevelBar;
    std::string dragSpriteName;
    engine::Ref<engine::Transform> UIRootTransform;
    engine::Vector3 fromOffsetFromRootCenter{};
    engine::Vector3 dragTooOffsetFromRootCenter{};
    engine::Ref<OversightModel> oversightModel;
    engine::Ref<MainViewGUICallerScript> mainViewGUI;
    engine::Ref<MainSceneEventController> mainSceneEventController;
    engine::Ref<StablesCamera> stablesCamera;
    engine::Ref<LevelProgressPanel> playerLevelProgress;
    engine::Ref<HelpPointer> helpPointer;
    engine::Ref<FarmUI> farmUI;
    engine::Ref<engine::GameObject> availSlotsGrid;
    engine::Ref<engine::GameObject> food1;

    engine::Ref<PointingArrow> arrow;
    bool playerHasDragged = false;
    bool appleFarmed = false;
    GuideStatus guideStatus = GuideStatus::Nothing;

    void StartGuide();
    void StartFeedGuide();
    void StartFarmGuide();
    void StopFeedGuide();
    void StopFarmGuide();
    void ChangeStatus(GuideStatus status);
    void EndGuide();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    PointingArrow* Arrow();
    void HideArrow();
    void ShowArrowPicture();
    int PlayerLevel() const;
    bool StablesShowing() const;
    void PointToQuests();
    void PointToPlayerLevelBar();
    void HandleQuestArrowActivity(bool visible);
    void HandlePlayerBarActivity(bool visible);
    void HandleStableDragActivity(bool visible);
    void StartStableDrag();
    void StopStableDrag();
    void RemoveDragEvent();
    void GoToPlayerXPStatus(int level);
    void ShowFeedAnimation(bool ownHorseOpened);
    void ShowFarmAnimation(bool opened);
    engine::Routine FeedHintAfterDelay();
    engine::Routine FarmHintAfterDelay();

    bool guideStarted = false;
    bool guideEnded = false;
    engine::Subscription questButtonToken, levelBarToken, stableViewToken, levelToken, snapToken, panelShownToken;
    engine::Subscription feedViewToken, feedLevelToken;
    engine::Subscription farmOpenedToken, farmPlantedToken, farmSlotToken, farmLevelToken;
};

}
