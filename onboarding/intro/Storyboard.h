#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/net/Callbacks.h"
#include "online/social/StoryboardSource.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class DynamicLocalizedUILabel;
class PointingArrow;
namespace engine::device {
class FreeLookCameraRig;
}
namespace QuillmoorGames::Stallwend {
class HorseSpawner;
class OversightModel;
class UIFramework;
}

namespace QuillmoorGames::Stallwend::MainScene {

class MainViewGUICallerScript;

// The intro story of a first run: eight horses on the map, a follow camera, the makers' logo,
// three captions and the title, on a 48 s timeline of calls delayed by name; at its end the
// profile screen follows.
class Storyboard : public engine::Behaviour, public engine::net::Callbacks, public StoryboardSource {
public:
    using OnStoryBoardStarted = std::function<void()>;
    static constexpr const char* SCRIPTS_DDOL_TAG = "ScriptsDDOL";
    static constexpr const char* STORYBOARD_IS_DIRTY_KEY = "storyboard_isDirty";
    static constexpr const char* STORYBOARD_IS_COMPLETE_KEY = "storyboard_isComplete";
    static constexpr const char* WELCOME_TERM = "Storyboard_Welcome";
    static constexpr const char* THIS_IS_HOME_TERM = "Storyboard_ThisIsHome";
    static constexpr const char* LAND_OF_FREE_TERM = "Storyboard_LandOfFree";
    static constexpr int HORSE_SLOTS = 10;
    static constexpr int INTRO_HORSES = 8;
    // The catalogue horse of each intro slot; slot i starts at spawn point i + 1.
    static constexpr std::array<int, INTRO_HORSES> INTRO_HORSE_IDS = {200, 25, 28, 40, 50, 208, 76, 79};
    static constexpr double START_DELAY = 1.0;
    static constexpr float TEXT_MOVE_IN_DELAY = 0.25f;

    engine::Ref<engine::GameObject> fromPoints;
    engine::Ref<engine::GameObject> toPoints;
    engine::Ref<engine::GameObject> scriptsDDOL;
    engine::Ref<UIFramework> uiFramework;
    engine::Ref<MainViewGUICallerScript> mainViewGUI;
    engine::Ref<OversightModel> oversightModel;
    engine::Ref<HorseSpawner> horseSpawner;
    // Template of the follow camera, and the camera made from it.
    std::string followCamera;
    engine::Ref<engine::device::FreeLookCameraRig> cam;
    std::array<engine::Ref<engine::GameObject>, HORSE_SLOTS> horses{};
    std::vector<engine::Ref<engine::GameObject>> titleGroup;
    std::vector<engine::Ref<engine::GameObject>> quillmoorGroup;
    std::vector<engine::Ref<engine::GameObject>> labelGroup;
    std::vector<engine::Ref<engine::GameObject>> skipGroup;
    // The finger gesture: an arrow from this template under the UI root, dragged between two
    // points given as offsets from the root.
    std::string pointingArrowPrefab;
    engine::Ref<engine::GameObject> uiRoot;
    engine::Vector3 pointFromOffsetFromUIRoot{};
    engine::Vector3 pointToOffsetFromUIRoot{};
    engine::Ref<PointingArrow> pointingArrow;
    std::string fingerSpriteName;
    engine::Event<> StoryboardStarted;

    engine::Event<>& StoryStarted() override { return StoryboardStarted; }

    void EndStory();
    void StartMoving();
    void Time1a();
    void Time1b();
    void Time1c();
    void Time1d();
    void Time2();
    void Time3();
    void Time4();
    void Time4b();
    void Time5();
    void Time5b();
    void Time5c();
    void Time6();
    void RemoveText();
    void DestroyPointingFinger();

    void ChangeCamera(int horseIndex);
    void ChangeCameraMovementSpeed(float speed);
    void ShowQuillmoor();
    void HideQuillmoor();
    void MoveHorse(int horseIndex, int toID, int movementSpeed);
    void ShowText(const std::string& term, float duration);
    void AnimateHorse(int horseIndex, const std::string& animation);
    void FlyHorse(int horseIndex);
    void ShowLogo();
    void DeactivateUI();
    engine::GameObject* InstantiateAtPosition(int horseIndex, int fromId);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;
    void OnJoinedRoom() override;

private:
    engine::GameObject* Horse(int slot) const;
    // A first run's stage ("Story") and, in it, the intro; once the client is in a room.
    void StageStory();
    void BeginIntro();
    DynamicLocalizedUILabel* Caption() const;

    bool storyEnded_ = false;
    bool storyStaged_ = false;
    engine::Subscription dragSubscription_;
};

}
