/*
 * Shows a notice now or queues it by name. Told is subscribed only after the dialog has opened, so
 * a refused dialog never counts as told.
 */
#include "ui/NoticeDialog.h"

#include "ui/DialogPanel.h"
#include "ui/UIFramework.h"
#include "ui/WindowStack.h"

#include "engine/core/GameObject.h"

namespace QuillmoorGames::Stallwend {

void NoticeDialog::ShowWhenFree(std::string name, UIFramework& framework, std::function<void()> told) const {
    // The queued function keeps its own copy of the notice and a Ref to the framework, since
    // either original may be gone when its turn comes.
    WindowStack::ShowWhenFree(std::move(name), [notice = *this, ui = engine::Ref<UIFramework>(&framework), told] {
        return ui && notice.Show(*ui, told);
    });
}

bool NoticeDialog::Show(UIFramework& framework, std::function<void()> told) const {
    DialogPanel* dialog = framework.SpawnDialogWithPanel(framework.dialog2, headerTerm, bodyTerm, "", okTerm, "");
    if (!dialog || !dialog->Open()) return false;
    dialog->AddCallbackToButton1([shown = engine::Ref<DialogPanel>(dialog)] {
        if (auto* panel = shown.Get()) panel->Close();
    });
    if (told) dialog->Closed.Subscribe(framework, std::move(told));
    return true;
}

}
