#include "ui/WindowStack.h"

#include "ui/DialogPanel.h"
#include "ui/UIFramework.h"

#include "engine/core/Findable.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIWorldCover.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace QuillmoorGames::Stallwend {

using engine::ui::UIWorldCover;

// A window whose items wait for their move-in delay is open already: while a tab gives way to
// another, or a window to the next, nothing else may come in between.
bool WindowStack::Open(const UIWorldCover& cover) {
    return cover.isActiveAndEnabled() && UIFramework::Showing(cover.gameObject());
}

bool WindowStack::AnyOpen() {
    auto* f = engine::Findable<UIWorldCover>::First([](const UIWorldCover& cover) { return Open(cover); });
    if (f && std::getenv("DBGW")) fprintf(stderr, "open: %s\n", f->gameObject().name.c_str());
    return f != nullptr;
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
        if (UIWorldCover* cover = it->Get()) return cover;
    return nullptr;
}

void WindowStack::LateUpdate() { Follow(); }

void WindowStack::Follow() {
    seen_.clear();
    engine::Findable<UIWorldCover>::ForEach([&](UIWorldCover& cover) {
        if (!Open(cover)) return;
        UIWorldCover* window = &cover.window();
        if (std::find(seen_.begin(), seen_.end(), window) == seen_.end()) seen_.push_back(window);
    });
    // Windows that closed leave; those newly open go on top, in the order the scene made them.
    std::erase_if(open_, [&](const engine::Ref<UIWorldCover>& window) {
        return !window || std::find(seen_.begin(), seen_.end(), window.Get()) == seen_.end();
    });
    for (UIWorldCover* window : seen_)
        if (std::none_of(open_.begin(), open_.end(), [&](const auto& open) { return open.Get() == window; }))
            open_.emplace_back(window);
    UIWorldCover* top = Top();
    const bool stands = top && (open_.size() > 1 || top->gameObject().GetComponent<DialogPanel>());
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
