/*
 * Fills in a dialog's buttons and takes it from opening to its one end. The creator sets texts and
 * callbacks, then Open asks the window for its place; Start later adds the dialog's own close
 * handler behind the creator's. The closed_ flag is shared by a refused Open and by Close, so
 * whichever comes first settles the dialog.
 */
#include "ui/DialogPanel.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/sound/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UIButton.h"
#include "ui/ButtonChecks.h"
#include "ui/UIFramework.h"
#include "ui/Window.h"

namespace QuillmoorGames::Stallwend {

namespace {
// A button given no label offers no answer: it is held back from the dialog's show.
void SetButtonText(engine::ui::UIButton* button, std::string_view term) {
    if (!button) return;
    engine::GameObject& item = button->gameObject();
    auto* checks = item.GetComponent<ButtonChecks>();
    if (!checks) checks = &item.AddComponent<ButtonChecks>();
    // Set in both cases, so a button given a term after an empty one loses the mark again, though
    // it is not switched back on here.
    checks->disableButton = term.empty();
    if (term.empty()) {
        item.SetActive(false);
        return;
    }
    if (button->transform().childCount() == 0) return;
    if (auto* label = button->transform().GetChild(0)->GetComponent<DynamicLocalizedUILabel>())
        label->SetTextFromTerm(term);
}

void AddCallback(engine::ui::UIButton* button, std::function<void()> callback) {
    if (button) button->onClick.Add(std::move(callback));
}
}

UIFramework* DialogPanel::UIFrameworkRef() {
    // Searched for only while no framework is set or the former one is gone.
    if (!uiFramework) uiFramework = engine::Object::FindObjectOfType<UIFramework>();
    return uiFramework.Get();
}

void DialogPanel::SetUIFrameworkRef(UIFramework* framework) { uiFramework = framework; }

void DialogPanel::SetButton1Text(std::string_view term) { SetButtonText(button1.Get(), term); }
void DialogPanel::SetButton2Text(std::string_view term) { SetButtonText(button2.Get(), term); }
void DialogPanel::AddCallbackToButton1(std::function<void()> callback) { AddCallback(button1.Get(), std::move(callback)); }
void DialogPanel::AddCallbackToButton2(std::function<void()> callback) { AddCallback(button2.Get(), std::move(callback)); }
void DialogPanel::AddCallbackToCloseButton(std::function<void()> callback) {
    AddCallback(closeButton.Get(), std::move(callback));
}

void DialogPanel::Start() {
    // Added on the first frame, so the creator's close callbacks (added with the spawn) run first.
    engine::Ref<DialogPanel> self(this);
    // The handler holds a Ref rather than a bare this, so a click after the dialog has gone does
    // nothing.
    AddCallbackToCloseButton([self] {
        if (self) self->Close();
    });
}

bool DialogPanel::Open(const engine::GameObject* from) {
    Window* window = Window::On(gameObject());
    if (!window) engine::Log::Error("DialogPanel: '" + gameObject().name + "' has no window; it stays closed");
    if (!window || !window->Open(from)) {
        // Marked closed before it is destroyed, so a later Close returns at once and Closed is not
        // raised for a dialog nobody saw.
        closed_ = true;
        Destroy(gameObject());
        return false;
    }
    return true;
}

void DialogPanel::Close() {
    if (closed_) return;
    // Set before the window closes and Closed is raised, so a listener that calls Close again gets
    // nowhere.
    closed_ = true;
    if (Window* window = Window::On(gameObject())) window->Close();
    if (auto* sound = SoundManager::Instance()) sound->PlayBackButton();
    Closed.Raise();
}

void DialogPanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("header", header).Need("body", body);
}

}
