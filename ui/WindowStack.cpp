#include "ui/WindowStack.h"

#include "ui/DialogPanel.h"
#include "ui/UIFramework.h"

#include "engine/core/Findable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIWorldCover.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

using engine::ui::UIWorldCover;

// A window whose items wait for their move-in delay is open already: while a tab gives way to
// another, or a window to the next, nothing else may come in between.
bool WindowStack::Open(const UIWorldCover& cover) {
    return cover.isActiveAndEnabled() && UIFramework::Showing(cover.gameObject());
}

bool WindowStack::AnyOpen() {
    return engine::Findable<UIWorldCover>::First([](const UIWorldCover& cover) { return Open(cover); }) != nullptr;
}

bool WindowStack::Covered(const engine::GameObject& object) {
    bool open = false, inside = false;
    engine::Findable<UIWorldCover>::ForEach([&](const UIWorldCover& cover) {
        if (inside || !Open(cover)) return;
        open = true;
        inside = object.transform().IsChildOf(cover.transform());
    });
    return open && !inside;
}

UIWorldCover* WindowStack::Top() const {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (UIWorldCover* cover = it->cover.Get()) return cover;
    return nullptr;
}

void WindowStack::LateUpdate() { Follow(); }

bool WindowStack::TappedInside(const UIWorldCover& window) {
    const auto& click = engine::ui::UIEvents::Current().lastClick();
    const engine::GameObject* tapped = click.object.Get();
    if (!tapped || engine::Time::Current().unscaledTime() - click.at > OPENED_FROM_TIME) return false;
    for (const engine::Transform* at = &tapped->transform(); at; at = at->parent())
        if (const auto* cover = at->gameObject().GetComponent<UIWorldCover>(); cover && &cover->window() == &window)
            return true;
    return false;
}

void WindowStack::Follow() {
    seen_.clear();
    engine::Findable<UIWorldCover>::ForEach([&](UIWorldCover& cover) {
        if (!Open(cover)) return;
        UIWorldCover* window = &cover.window();
        if (std::find(seen_.begin(), seen_.end(), window) == seen_.end()) seen_.push_back(window);
    });
    // Windows that closed leave; those newly open go on top, in the order the scene made them.
    std::erase_if(open_, [&](const Window& window) {
        return !window.cover || std::find(seen_.begin(), seen_.end(), window.cover.Get()) == seen_.end();
    });
    for (UIWorldCover* window : seen_)
        if (std::none_of(open_.begin(), open_.end(), [&](const Window& open) { return open.cover.Get() == window; })) {
            const UIWorldCover* beneath = Top();
            open_.push_back({engine::Ref<UIWorldCover>(window), beneath && TappedInside(*beneath)});
        }
    UIWorldCover* top = Top();
    const bool stands = top && (open_.back().openedFromBeneath || top->gameObject().GetComponent<DialogPanel>());
    HoldFor(stands ? top : nullptr);
}

void WindowStack::HoldFor(UIWorldCover* top) {
    if (holding_.Get() == top && (top != nullptr) == hold_.Active()) return;
    hold_.Reset();
    holding_ = top;
    if (!top) return;
    engine::ui::UIEvents::LetThrough through;
    through.passes = [window = engine::Ref<UIWorldCover>(holding_)](const engine::GameObject& object) {
        const auto* cover = object.GetComponent<UIWorldCover>();
        return cover && window && &cover->window() == window.Get();
    };
    hold_ = engine::ui::UIEvents::Current().HoldTouches(holding_->gameObject(), std::move(through));
}

}
