#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>

class TutorialEvent;

// A scene's registry of tutorial events by their unique names.
class TutorialEventHolder : public engine::Behaviour {
public:
    static constexpr const char* DIRTY_KEY = "isDirty";

    std::map<std::string, engine::Ref<TutorialEvent>, std::less<>> tutorialEvents;
    std::string dataKeyPrefix;

    // The events on this object and its active children; a second event of one name is
    // refused with a log line.
    void InitializeTutorialEvents();
    // Starts the named event and records its completion; none for an unknown name.
    TutorialEvent* StartEvent(const std::string& eventName);
    void SaveEventData(TutorialEvent* sender);
    bool CheckIfEventIsDirty(const std::string& eventName);
    bool GetEventCompletionStatus(const std::string& eventName);
    // True when every event is complete (also with none).
    bool GetTutorialCompletionStatus();
    TutorialEvent* GetTutorialEvent(const std::string& eventName);
    void CleanEvent();

    void Awake() override;

private:
    std::map<std::string, engine::Subscription, std::less<>> saveSubscriptions_;
};
