/*
 * Shows the time left on a timer and lets the player pay to end it early. SetTimeDelay binds the
 * timer and fills the texts that stay fixed, then Update calls Refresh for as long as the
 * reference holds. Refresh derives countdown and bar from the completion time and the provider's
 * clock, so no time is added up here.
 */
#include "ui/TimeDelayUI.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/sound/SoundManager.h"
#include "core/time/TimeDelay.h"
#include "core/time/TimeProvider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "ui/UIFramework.h"

#include <cmath>
#include <string>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {
engine::GameObject* ChildAt(const engine::Transform& t, int index) {
    return index < t.childCount() ? &t.GetChild(index)->gameObject() : nullptr;
}
}

void TimeDelayUI::Awake() {
    FindParts();
    uiFramework = engine::Object::FindObjectOfType<UIFramework>();
}

void TimeDelayUI::FindParts() {
    // SetTimeDelay may run before Awake, so both call this and whichever comes first does the
    // lookup.
    if (initialised) return;
    const auto& t = transform();
    if (auto* bar = ChildAt(t, 1)) timerSlider = bar->GetComponent<engine::ui::UIProgressBar>();
    if (auto* label = ChildAt(t, 2)) countdownLabel = label->GetComponent<engine::ui::UILabel>();
    if (auto* button = ChildAt(t, 3))
        if (auto* price = ChildAt(button->transform(), 1)) skipCostLabel = price->GetComponent<engine::ui::UILabel>();
    if (auto* description = ChildAt(t, 4)) descriptionLabel = description->GetComponent<DynamicLocalizedUILabel>();
    initialised = true;
}

void TimeDelayUI::SetTimeDelay(TimeDelay* timeDelay) {
    FindParts();
    timeDelayRef = timeDelay;
    if (!timeDelay) return;
    if (auto* description = descriptionLabel.Get()) {
        if (timeDelay->DescriptionTerm.empty())
            description->SetText("");
        else
            description->SetTextFromTerm(timeDelay->DescriptionTerm);
    }
    if (auto* price = skipCostLabel.Get()) price->SetText(std::to_string(timeDelay->SkipCost));
    // Forgetting the last figures forces the label to be written for the new timer.
    shownTime.reset();
    Refresh();
}

void TimeDelayUI::Update() {
    if (timeDelayRef) Refresh();
}

void TimeDelayUI::Refresh() {
    auto* timer = timeDelayRef.Get();
    if (!timer) return;
    const engine::TimeSpan span = timer->CompletionTime - TimeProvider::Now();
    // Total hours, so days are folded in: a span of 1 day 2 hours gives 26.
    const auto hours = static_cast<long long>(std::floor(span.TotalHours()));
    const double total = timer->TotalTimeToWait;
    // Both values are in minutes: with 60 to wait and 15 left, (60 - 15) / 60 = 0.75. A wait of
    // zero or less counts as full.
    double fraction = total > 0 ? (total - span.TotalMinutes()) / total : 1.0;
    // Hours (when one or more), minutes and seconds; a full timer shows "0m 0s".
    std::array<long long, 3> shown{hours >= 1 ? hours : 0, span.Minutes(), span.Seconds()};
    // Past the completion time the span is negative: 6 minutes late on a wait of 60 gives 66 / 60
    // = 1.1, cut back to 1.
    if (fraction >= 1) {
        shown = {0, 0, 0};
        fraction = 1;
    }
    // The text is made again only when what it shows changes, once a second.
    if (shown != shownTime) {
        std::string text = shown[0] >= 1 ? std::to_string(shown[0]) + "h " : std::string();
        text += std::to_string(shown[1]) + "m " + std::to_string(shown[2]) + "s";
        if (auto* label = countdownLabel.Get()) label->SetText(std::move(text));
        shownTime = shown;
    }
    if (auto* bar = timerSlider.Get()) bar->SetValue(static_cast<float>(fraction));
    if (fraction >= 1) TimeDelayFinished.Raise();
}

void TimeDelayUI::SkipTimeDelay() {
    auto* timer = timeDelayRef.Get();
    if (!timer) return;
    if (!timer->SkipTimeDelay()) {
        if (auto* framework = uiFramework.Get()) framework->ShowInfo(NOT_ENOUGH_GEMS_TERM);
        return;
    }
    // Dropped before the event, so that a listener binding the next timer through SetTimeDelay
    // keeps it.
    timeDelayRef.Reset();
    TimeDelayFinished.Raise();
    if (auto* sound = SoundManager::Instance()) sound->PlaySpendGems();
}

}
