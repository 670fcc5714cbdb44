#pragma once

#include "mainscene/shell/CurrencyDropSchedule.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/text/DateTime.h"

#include <string>

namespace engine::ui {
class UIButton;
class UILabel;
}

namespace QuillmoorGames::Stallwend::MainScene {

class MainViewShell;
class TutorialCompletion;

// The free currency drop every five hours, on an item of the map view's group: it keeps the
// next drop's time in the protected store, counts down to it, swaps the countdown for a claim
// button once the drop is due and opens the claim dialog. The first drop comes two minutes after
// the main-scene tutorial ends. Its poll runs while its object is active, so the map group's
// cycle around the claim dialog restarts it.
class CurrencyDropTimer : public engine::Behaviour, public CurrencyDropSchedule {
public:
    static constexpr const char* DROP_TIME_KEY = "CurrencyDropTime";
    static constexpr double FIRST_DROP_MINUTES = 2.0;
    static constexpr double POLL_INTERVAL = 0.5;

    // Set on the scene object (found by type when not).
    engine::Ref<MainViewShell> mainUI;
    engine::Ref<engine::ui::UILabel> countdownLabel;
    engine::Ref<engine::ui::UIButton> claimButton;
    engine::Ref<TutorialCompletion> mainSceneEventController;

    engine::DateTime nextDropTime;
    bool nextDropTimeSet = false;
    bool claimButtonShowing = false;

    engine::DateTime SetNewDropTime() override;
    void SetFirstDropTime();
    void ShowClaimDialog();
    void ShowClaimButton(bool show);
    // The countdown's text for the time left: "4h 59m 58s", "1m 5s", "0m 0s" once due.
    static std::string CountdownText(engine::DateTime now, engine::DateTime dropTime);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::DateTime SetDropTime(engine::DateTime dropTime);
    bool DropDue() const;
    engine::Routine CheckIfDropAvailable();
    void StartPoll();

    bool questLogOnLoad = false;
    bool polling = false;
    engine::Subscription tutorialEnd;
};

}
