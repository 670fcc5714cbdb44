#pragma once

#include "core/common/EventArgs.h"
#include "mainscene/shell/RateLink.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/text/DateTime.h"

#include <string>

namespace QuillmoorGames::Stallwend {

class DialogPanel;
class RateUsPanel;
class UIFramework;

// Asks, from the day after the first day of play, whether the player enjoys the game: a yes
// leads to the rating panel and a free prize, a no to a short apology. Closing the question
// records nothing, so the player is asked again at a later level-up. Also the menu's rate link.
class EarlyFeedbackAsker : public engine::Behaviour, public MainScene::RateLink {
public:
    static constexpr const char* DATE_STARTED_PLAYING = "DateStartedPlaying";
    static constexpr const char* FEEDBACK_KEY = "FeedbackGiven";
    static constexpr double RATE_US_DELAY = 1.0;

    std::string wonParticles = "WonParticles";
    engine::Ref<engine::Transform> wonParticlesSpawn;
    std::string rateUsPanelPrefab = "RateUsPanel";
    engine::Event<EarlyFeedbackAsker&, const EventArgs&> GivePrize;
    engine::Event<EarlyFeedbackAsker&, const EventArgs&> FeedbackFinished;

    bool feedbackGiven() const { return feedbackGiven_; }
    engine::DateTime dateStartedPlaying() const { return dateStartedPlaying_; }

    bool DisplayFeedbackDialog() const;
    // The question, a window opened from the window `from` (the level-up panel it follows) or the
    // view: false when it cannot be shown.
    bool AskForFeedback(const engine::GameObject* from = nullptr);
    void OpenRateLink() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;

private:
    void ShowFeedbackDialog(DialogPanel& question);
    // The dialog's close, by whichever way (its close button, an answer that ends it), raises
    // FeedbackFinished: what opened the question waits for it.
    void FinishWhenClosed(DialogPanel& dialog);
    void ShowRateUsPanel(DialogPanel& question);
    // The panel is open from the yes on; it comes in after the celebration.
    engine::Routine ShowRateUsDelay(engine::Ref<engine::GameObject> panel);
    void HideRateUsPanel(RateUsPanel& panel);
    void SetFeedbackGiven();
    UIFramework* Framework();

    engine::Ref<engine::GameObject> currentParticles;
    engine::DateTime dateStartedPlaying_;
    bool feedbackGiven_ = false;
    UIFramework* uiFramework = nullptr;
    engine::Subscription rateUsClosed;
};

}
