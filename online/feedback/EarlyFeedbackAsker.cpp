/*
 * Asks the player, from the day after the first start, whether they enjoy the game, and follows
 * the answer. A no leads to an apology dialog, a yes to a celebration and the rating panel, whose
 * closing raises GivePrize. Each follow-up opens from the question before the question's window
 * closes. The stored start date and the stored given flag decide whether DisplayFeedbackDialog
 * allows the question.
 */
#include "online/feedback/EarlyFeedbackAsker.h"

#include "core/sound/SoundManager.h"
#include "core/time/TimeProvider.h"
#include "online/feedback/RateUsPanel.h"
#include "ui/DialogPanel.h"
#include "ui/UIFramework.h"
#include "ui/Window.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"

namespace QuillmoorGames::Stallwend {

namespace {

constexpr const char* kHeart = "heart1";

// Wraps a dialog callback so that it holds only a Ref to the dialog and does nothing once the
// dialog is gone.
template <class F>
std::function<void()> OnDialog(DialogPanel& dialog, F&& f) {
    engine::Ref<DialogPanel> ref(&dialog);
    return [ref, f = std::forward<F>(f)] {
        if (auto* d = ref.Get()) f(*d);
    };
}

}

void EarlyFeedbackAsker::Start() {
    feedbackGiven_ = runtime().GetArrayPrefs().GetBool(FEEDBACK_KEY, false);
    auto& store = runtime().GetProtectedPrefs();
    const std::string stored = store.GetString(DATE_STARTED_PLAYING, "");
    const auto date = engine::DateText::FromStorage(stored);
    if (date) {
        dateStartedPlaying_ = *date;
    } else {
        // A first start, or a date that cannot be read: today counts as the first day.
        dateStartedPlaying_ = TimeProvider::Now().Date();
        // Stored at once, so the next launch reads this same day instead of starting over.
        store.SetString(DATE_STARTED_PLAYING, engine::DateText::ToStorage(dateStartedPlaying_));
    }
    Framework();
}

// Looked up again on each call until one is found, then kept.
UIFramework* EarlyFeedbackAsker::Framework() {
    if (!uiFramework) uiFramework = FindObjectOfType<UIFramework>();
    return uiFramework;
}

// Relies on the fields Start fills. The comparison is strict and by whole days: a player who
// started on the 3rd is not asked on the 3rd, but is from the 4th on.
bool EarlyFeedbackAsker::DisplayFeedbackDialog() const {
    return !feedbackGiven_ && dateStartedPlaying_ < TimeProvider::Now().Date();
}

// True only when the question really opened; on false no callback is attached, so FeedbackFinished
// will not follow. Button 1 is the no and button 2 the yes.
bool EarlyFeedbackAsker::AskForFeedback(const engine::GameObject* from) {
    auto* framework = Framework();
    if (!framework) return false;
    DialogPanel* question = framework->SpawnDialog(framework->dialog1, "DialogueHeader_Hi", "DialogueBody_EnjoyingGame",
                                                   kHeart, "No", "Yes");
    if (!question || !question->Open(from)) return false;
    // The callbacks belong to the dialog, so they reach this object through a Ref and skip the
    // step if it no longer exists.
    engine::Ref<EarlyFeedbackAsker> self(this);
    question->AddCallbackToButton1(OnDialog(*question, [self](DialogPanel& d) {
        if (self) self->ShowFeedbackDialog(d);
    }));
    question->AddCallbackToButton2(OnDialog(*question, [self](DialogPanel& d) {
        if (self) self->ShowRateUsPanel(d);
    }));
    // The answers lead on; closing the question ends the feedback and records nothing.
    FinishWhenClosed(*question);
    return true;
}

void EarlyFeedbackAsker::ShowFeedbackDialog(DialogPanel& question) {
    auto* framework = Framework();
    if (auto* sound = SoundManager::Instance()) sound->PlayForwardButton();
    // Recorded before the apology is made, so the no counts even if that dialog cannot open.
    SetFeedbackGiven();
    DialogPanel* sorry = framework->SpawnDialog(framework->dialog3, "DialogueHeader_Sorry", "DialogueBody_SendEmail",
                                                kHeart, "Ok", "");
    // The apology takes the question's place: opened from it, which then leaves (its window, not
    // the dialog's end: the feedback goes on).
    if (!sorry || !sorry->Open(&question.gameObject())) return;
    if (Window* asked = Window::On(question.gameObject())) asked->Close();
    sorry->AddCallbackToButton1(OnDialog(*sorry, [](DialogPanel& d) { d.Close(); }));
    // Ok and the close button alike end the feedback.
    FinishWhenClosed(*sorry);
}

void EarlyFeedbackAsker::FinishWhenClosed(DialogPanel& dialog) {
    dialog.Closed.Subscribe(*this, [this] { FeedbackFinished.Raise(*this, EventArgs{}); });
}

// The rating panel takes the question's place from the yes on: it is made and opened from the
// question at once, and comes in after the celebration.
void EarlyFeedbackAsker::ShowRateUsPanel(DialogPanel& question) {
    auto* framework = Framework();
    engine::GameObject* root = framework ? framework->uiRoot.Get() : nullptr;
    engine::GameObject* panelObject = Instantiate(rateUsPanelPrefab, root ? &root->transform() : nullptr);
    auto* panel = panelObject ? panelObject->GetComponent<RateUsPanel>() : nullptr;
    // Covers both a template that could not be made and one without the component; in the second
    // case the stray object is removed.
    if (!panel) {
        engine::Log::Error("feedback: the rating panel template \"" + rateUsPanelPrefab + "\" has no RateUsPanel");
        if (panelObject) Destroy(panelObject);
        return;
    }
    UIFramework::DeactivateArray(*panelObject);
    Window* window = Window::On(*panelObject);
    const auto comeIn = [this, shown = engine::Ref<engine::GameObject>(panelObject)] {
        StartCoroutine(ShowRateUsDelay(shown));
    };
    // The question is closed only after this succeeds, so on failure it stays open and the unused
    // panel is destroyed.
    if (!window || !window->Open(&question.gameObject(), comeIn)) {
        Destroy(panelObject);
        return;
    }
    if (Window* asked = Window::On(question.gameObject())) asked->Close();
    // The subscription is kept in a member so that HideRateUsPanel can end it.
    rateUsClosed = panel->PanelClosed.Subscribe([this](RateUsPanel& p, const EventArgs&) { HideRateUsPanel(p); });
    auto* sound = SoundManager::Instance();
    if (sound) sound->PlayForwardButton();
    const engine::Vector3 at = wonParticlesSpawn ? wonParticlesSpawn->position() : engine::Vector3{};
    // Remembered because the particles stay until HideRateUsPanel destroys them.
    currentParticles = engine::Ref<engine::GameObject>(Instantiate(wonParticles, at, engine::Quaternion::identity));
    if (sound) sound->PlayLevelUp();
    StartCoroutine(ShowRateUsDelay(engine::Ref<engine::GameObject>(panelObject)));
}

// The panel can be destroyed during the wait, so it is passed as a Ref and tested only afterwards.
engine::Routine EarlyFeedbackAsker::ShowRateUsDelay(engine::Ref<engine::GameObject> panel) {
    co_await engine::WaitForSeconds{RATE_US_DELAY};
    auto* framework = Framework();
    if (framework && panel) framework->MoveIn(*panel, UIFramework::standardMoveInDelay);
}

// Runs when the panel reports itself closed: it closes the window, removes the particles, then
// raises GivePrize and records the feedback.
void EarlyFeedbackAsker::HideRateUsPanel(RateUsPanel& panel) {
    // The prize comes once, whether the player rated or only closed the panel.
    rateUsClosed = {};
    if (Window* window = Window::On(panel.gameObject())) window->Close();
    if (auto* sound = SoundManager::Instance()) sound->PlayBackButton();
    if (auto* particles = currentParticles.Get()) Destroy(*particles);
    GivePrize.Raise(*this, EventArgs{});
    SetFeedbackGiven();
}

// Sets the member for the running game and the preference for the next Start. A no gets here as
// soon as it is tapped, a yes only when the rating panel closes; closing the question itself never
// does, so the player can be asked again.
void EarlyFeedbackAsker::SetFeedbackGiven() {
    feedbackGiven_ = true;
    runtime().GetArrayPrefs().SetBool(FEEDBACK_KEY, true);
}

void EarlyFeedbackAsker::OpenRateLink() { RateUsPanel::OpenRateLink(runtime()); }

void EarlyFeedbackAsker::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("wonParticles", wonParticles).Need("wonParticlesSpawn", wonParticlesSpawn)
        .NeedTemplate("rateUsPanelPrefab", rateUsPanelPrefab);
}

}
