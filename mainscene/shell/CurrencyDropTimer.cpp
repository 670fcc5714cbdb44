#include "mainscene/shell/CurrencyDropTimer.h"

#include "core/flow/ProfileMode.h"
#include "core/flow/StateDDOL.h"
#include "core/tables/DifficultyCurves.h"
#include "core/time/TimeDelay.h"
#include "core/time/TimeProvider.h"
#include "mainscene/shell/MainViewShell.h"
#include "mainscene/shell/TutorialCompletion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"
#include "engine/text/TimeSpan.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <cmath>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {


}

void CurrencyDropTimer::Awake() {
    if (!mainUI) mainUI = FindObjectOfType<MainViewShell>();
    if (!mainSceneEventController) mainSceneEventController = FindObjectOfType<TutorialCompletion>();
    // The quest notifier clears the request when the scene starts; it is read before that.
    if (const auto* state = StateDDOL::Instance()) questLogOnLoad = state->ShowQuestsPanelOnLoad();
    if (runtime().GetProtectedPrefs().GetString(DROP_TIME_KEY, "").empty())
        if (auto* tutorial = mainSceneEventController.Get())
            tutorialEnd = tutorial->TutorialEnded().Subscribe([this] { SetFirstDropTime(); });
}

void CurrencyDropTimer::Start() {
    const std::string stored = runtime().GetProtectedPrefs().GetString(DROP_TIME_KEY, "");
    if (stored.empty()) {
        nextDropTimeSet = false;
        // A player past the tutorial whose first drop was never written (the tutorial ended
        // without this timer in the scene) still gets one.
        if (ProfileModeKey::Read(runtime().GetPrefs()) == ProfileMode::Game) SetFirstDropTime();
        ShowClaimButton(false);
        return;
    }
    if (const auto parsed = engine::DateText::FromStorage(stored)) {
        nextDropTime = *parsed;
    } else {
        engine::Log::Warning("CurrencyDropTimer: the stored drop time \"" + stored + "\" does not parse; the drop is due");
        nextDropTime = engine::DateTime::MinValue;
    }
    nextDropTimeSet = true;
    // A drop due at the start is a window that opens by itself: it waits its turn in the line.
    if (!questLogOnLoad && DropDue()) {
        if (auto* shell = mainUI.Get()) shell->ShowClaimDropUIWhenFree();
        return;
    }
    ShowClaimButton(false);
}

void CurrencyDropTimer::OnEnable() { StartPoll(); }

// Switching the object off stops the poll's routine; disabling only the component does not.
void CurrencyDropTimer::OnDisable() {
    if (!gameObject().activeInHierarchy()) polling = false;
}

void CurrencyDropTimer::Update() {
    if (!nextDropTimeSet) return;
    if (auto* label = countdownLabel.Get()) label->SetText(CountdownText(TimeProvider::Now(), nextDropTime));
}

engine::DateTime CurrencyDropTimer::SetNewDropTime() {
    return SetDropTime(TimeProvider::Now().AddHours(DifficultyCurves::CURRENCY_DROP_WAIT_HOURS));
}

void CurrencyDropTimer::SetFirstDropTime() {
    tutorialEnd.Reset();
    SetDropTime(TimeProvider::Now().AddMinutes(FIRST_DROP_MINUTES));
}

engine::DateTime CurrencyDropTimer::SetDropTime(engine::DateTime dropTime) {
    nextDropTime = dropTime;
    nextDropTimeSet = true;
    runtime().GetProtectedPrefs().SetString(DROP_TIME_KEY, engine::DateText::ToStorage(dropTime));
    ShowClaimButton(false);
    // The poll ended when it showed the button; the next drop needs it again.
    StartPoll();
    return dropTime;
}

void CurrencyDropTimer::ShowClaimDialog() {
    if (auto* shell = mainUI.Get())
        shell->ShowClaimDropUI();
    else
        engine::Log::Info("CurrencyDropTimer: no main view to open the claim dialog");
}

void CurrencyDropTimer::ShowClaimButton(bool show) {
    if (auto* label = countdownLabel.Get()) label->gameObject().SetActive(!show);
    if (auto* button = claimButton.Get()) button->gameObject().SetActive(show);
    claimButtonShowing = show;
}

std::string CurrencyDropTimer::CountdownText(engine::DateTime now, engine::DateTime dropTime) {
    if (!(now < dropTime)) return "0m 0s";
    const engine::TimeSpan left = dropTime - now;
    std::string text;
    const int hours = static_cast<int>(std::floor(left.TotalHours()));
    if (hours >= 1) text = std::to_string(hours) + "h ";
    return text + std::to_string(left.Minutes()) + "m " + std::to_string(left.Seconds()) + "s";
}

bool CurrencyDropTimer::DropDue() const { return nextDropTimeSet && TimeDelay::TimeHasPassed(nextDropTime); }

void CurrencyDropTimer::StartPoll() {
    if (polling || !gameObject().activeInHierarchy()) return;
    polling = true;
    StartCoroutine(CheckIfDropAvailable());
}

engine::Routine CurrencyDropTimer::CheckIfDropAvailable() {
    while (true) {
        co_await engine::WaitForSeconds{POLL_INTERVAL};
        if (DropDue() && !claimButtonShowing) {
            ShowClaimButton(true);
            polling = false;
            co_return;
        }
    }
}

void CurrencyDropTimer::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("mainUI", mainUI).Need("countdownLabel", countdownLabel).Need("claimButton", claimButton)
        .Need("mainSceneEventController", mainSceneEventController);
}

}
