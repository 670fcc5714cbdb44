#pragma once

#include "engine/core/Behaviour.h"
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
// with a header, a body, a picture, up to two answer buttons and a close button.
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
    void Close();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;

private:
    engine::Ref<UIFramework> uiFramework;
};

}
