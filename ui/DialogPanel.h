#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "ui/DestroyAfterHide.h"

#include <functional>
#include <string_view>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UIButton;
class UISprite;
}

namespace QuillmoorGames::Stallwend {

class UIFramework;

// A dialog made by UIFramework::SpawnDialog: a panel anchor whose children are its items,
// with a header, a body, a picture, up to two answer buttons and a close button. It is a window
// that takes nothing of the view: Open asks the window manager for it and moves it in.
//
// Close is the one way a dialog ends: its close button runs it (after the creator's own close
// callbacks), and an answer that ends the dialog calls it. It acts once and then raises Closed,
// so whatever opened the dialog and waits for its end subscribes there and hears every way out,
// not only the answer it thought of. An answer that leads on to another dialog or panel moves
// the dialog out without closing it.
class DialogPanel : public engine::Behaviour, public DestroyAfterHide {
public:
    engine::Ref<DynamicLocalizedUILabel> header;
    engine::Ref<DynamicLocalizedUILabel> body;
    engine::Ref<engine::ui::UISprite> image;
    engine::Ref<engine::ui::UIButton> button1;
    engine::Ref<engine::ui::UIButton> button2;
    engine::Ref<engine::ui::UIButton> closeButton;

    // The framework that made the dialog, else the scene's one.
    UIFramework* UIFrameworkRef();
    void SetUIFrameworkRef(UIFramework* framework);

    // An empty term hides the button for as long as the dialog lives.
    void SetButton1Text(std::string_view term);
    void SetButton2Text(std::string_view term);
    void AddCallbackToButton1(std::function<void()> callback);
    void AddCallbackToButton2(std::function<void()> callback);
    void AddCallbackToCloseButton(std::function<void()> callback);
    // Asks for the dialog's window, from the view (from: none) or from the open window `from`, and
    // moves it in; refused, the dialog is destroyed unseen and false is answered.
    bool Open(const engine::GameObject* from = nullptr);
    // Moves the dialog out with the back-button sound, closes its window and raises Closed; a
    // second call does nothing.
    void Close();
    bool closed() const { return closed_; }

    engine::Event<> Closed;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;

private:
    engine::Ref<UIFramework> uiFramework;
    bool closed_ = false;
};

}
