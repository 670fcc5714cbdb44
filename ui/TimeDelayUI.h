#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <array>
#include <optional>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UILabel;
class UIProgressBar;
}

namespace QuillmoorGames::Stallwend {
class UIFramework;
}

namespace QuillmoorGames::Stallwend::MainScene {

class TimeDelay;

// The finish-early panel of one timer: its countdown, progress, price and description. Its
// parts are the template's children: 1 the progress bar, 2 the countdown label, 3 the skip
// button (whose child 1 is the price label), 4 the description label.
class TimeDelayUI : public engine::Behaviour {
public:
    static constexpr const char* NOT_ENOUGH_GEMS_TERM = "InfoLabel_NotEnoughGemsToSkip";

    void SetTimeDelay(TimeDelay* timeDelay);
    TimeDelay* timeDelay() const { return timeDelayRef.Get(); }
    void SkipTimeDelay();

    // Raised on every refresh while the timer shown stands full, and once after a paid skip.
    engine::Event<> TimeDelayFinished;

    void Awake() override;
    void Update() override;

private:
    void FindParts();
    void Refresh();

    engine::Ref<TimeDelay> timeDelayRef;
    engine::Ref<engine::ui::UILabel> countdownLabel;
    engine::Ref<engine::ui::UIProgressBar> timerSlider;
    engine::Ref<engine::ui::UILabel> skipCostLabel;
    engine::Ref<DynamicLocalizedUILabel> descriptionLabel;
    engine::Ref<UIFramework> uiFramework;
    bool initialised = false;
    std::optional<std::array<long long, 3>> shownTime;  // the countdown's hours, minutes and seconds on show
};

}
