#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

class PointingArrow;
class TutorialDialogue;
class TutorialEventFrame;

// One scripted sequence of tutorial steps, run one after the other. Its progress is kept in
// the protected store under uniqueEventName + "_event_" + "isDirty" / "isComplete".
class TutorialEvent : public engine::Behaviour {
public:
    static constexpr const char* KEY_STEM = "_event_";
    static constexpr const char* DIRTY_KEY = "isDirty";
    static constexpr const char* COMPLETE_KEY = "isComplete";
    static constexpr const char* LAST_ACTIVE_FRAME_KEY = "LastActiveFrame";
    static constexpr int ARROW_DEPTH = 1000;

    std::vector<engine::Ref<TutorialEventFrame>> tutorialEventFrames;
    int currentFrameIndex = -1;
    engine::Ref<TutorialDialogue> tutorialDialogue;
    // The arrow's object template; empty keeps the pointingArrow set on the scene object.
    std::string pointingArrowPrefab;
    engine::Ref<PointingArrow> pointingArrow;
    engine::Ref<engine::GameObject> UICanvas;
    bool eventStarted = false;
    std::string uniqueEventName;
    // Raised with this event as the sender.
    engine::Event<TutorialEvent*> EventCompleted;
    // Event name and step index.
    engine::Event<const std::string&, int> FrameStarted;
    engine::Ref<TutorialEventFrame> activeFrame;
    std::string activeFrameName;
    bool forceCompleted = false;
    bool isDirty = false;
    bool isComplete = false;
    std::string dataKeyPrefix;

    void StartEvent();
    void StartNextFrame();
    // An index outside the steps is ignored.
    void StartFromFrame(int frameIndex);
    void StartEventFromFrame(int frameIndex);
    void CompleteEvent();
    // Ends the active step without starting another, then completes the event.
    void ForceComplete();

    bool IsDirty();
    bool IsComplete() const;
    void SetIsDirty(bool value) { isDirty = value; }
    void SetIsComplete(bool value) { isComplete = value; }
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void OnApplicationQuit() override;

private:
    void StartFrameAt(int frameIndex);
    void StoreFlag(const char* name, bool value);
    bool StoredFlag(const char* name) const;

    // The event follows only the active step's end: a step ends once, and a forced
    // completion must not start the next step.
    engine::Subscription activeFrameEnded_;
};
