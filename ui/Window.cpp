/*
 * Ties a panel's show and hide to its place in the WindowStack, and finds the window an object
 * belongs to by way of its cover.
 */
#include "ui/Window.h"

#include "ui/UIFramework.h"
#include "ui/WindowStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace QuillmoorGames::Stallwend {

Window* Window::On(const engine::GameObject& anchor) {
    auto* cover = anchor.GetComponent<engine::ui::UIWorldCover>();
    return cover ? dynamic_cast<Window*>(&cover->window()) : nullptr;
}

Window* Window::Holding(const engine::GameObject& object) {
    for (const engine::Transform* at = &object.transform(); at; at = at->parent())
        if (Window* window = On(at->gameObject())) return window;
    return nullptr;
}

bool Window::Open(const engine::GameObject* from, const std::function<void()>& show) {
    // The stack must agree before anything is shown, so a refusal leaves the panel untouched. A
    // `from` whose anchor has no window asks as the view does.
    if (WindowStack* stack = WindowStack::Current(); stack && !stack->Request(*this, from ? On(*from) : nullptr))
        return false;
    if (show) {
        show();
    } else if (auto* framework = FindObjectOfType<UIFramework>()) {
        framework->MoveIn(gameObject(), UIFramework::standardMoveInDelay);
    }
    return true;
}

void Window::Close(const std::function<void()>& hide) {
    // Leaves the stack first, so a `hide` that asks IsOpen already gets false.
    if (WindowStack* stack = WindowStack::Current()) stack->Remove(*this);
    if (hide) {
        hide();
    } else if (auto* framework = FindObjectOfType<UIFramework>()) {
        framework->MoveOut(gameObject());
    }
}

// Without a window `hide` must be set: it is called directly, with no default move to fall back
// on.
void Window::CloseOrHide(Window* window, const std::function<void()>& hide) {
    if (window)
        window->Close(hide);
    else
        hide();
}

bool Window::IsOpen() const {
    const WindowStack* stack = WindowStack::Current();
    return stack && stack->Holds(*this);
}

}
