/*
 * Keeps the open windows as an ordered list whose last living entry is the top. Window::Open asks
 * Request before it shows, and Window::Close calls Remove before it hides. The view hears of the
 * first opening and the last closing, touches are held for the top, and the counters are placed
 * anew. Windows that open by themselves wait in a line, stepped when one is added and each frame
 * while some wait.
 */
#include "ui/WindowStack.h"

#include "core/flow/TransDDOL.h"

#include "engine/core/Findable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/UIEvents.h"

#include <algorithm>
#include <utility>

namespace QuillmoorGames::Stallwend {

using engine::ui::UIWorldCover;

namespace {

// The window a cover on the object belongs to, or none.
const UIWorldCover* WindowOfCover(const engine::GameObject& object) {
    const auto* cover = object.GetComponent<UIWorldCover>();
    return cover ? &cover->window() : nullptr;
}

// Whether the object stands inside one of the window's parts.
bool Inside(const engine::GameObject& object, const UIWorldCover& window) {
    for (const engine::Transform* at = &object.transform(); at; at = at->parent())
        if (WindowOfCover(at->gameObject()) == &window) return true;
    return false;
}

}

WindowStack* WindowStack::Current() {
    return engine::Findable<WindowStack>::First([](const WindowStack&) { return true; });
}

bool WindowStack::AnyOpen() {
    const WindowStack* stack = Current();
    return stack && stack->Top();
}

bool WindowStack::IsOpen(const engine::GameObject& window) {
    const WindowStack* stack = Current();
    return stack && stack->Has(window);
}

bool WindowStack::Has(const engine::GameObject& window) const {
    const Window* asked = Window::On(window);
    return asked && Holds(*asked);
}

bool WindowStack::Holds(const Window& window) const {
    return std::any_of(open_.begin(), open_.end(), [&](const engine::Ref<Window>& open) { return open.Get() == &window; });
}

engine::GameObject* WindowStack::TopWindow() {
    const WindowStack* stack = Current();
    Window* top = stack ? stack->Top() : nullptr;
    return top ? &top->gameObject() : nullptr;
}

engine::GameObject* WindowStack::TappedWindow() {
    const WindowStack* stack = Current();
    const engine::GameObject* tapped = engine::ui::UIEvents::Current().lastClick().object.Get();
    Window* window = tapped ? Window::Holding(*tapped) : nullptr;
    return stack && window && stack->Holds(*window) ? &window->gameObject() : nullptr;
}

// Other open windows count as covered too, if they are not the top; with none open, nothing is
// covered.
bool WindowStack::Covered(const engine::GameObject& object) {
    const WindowStack* stack = Current();
    const Window* top = stack ? stack->Top() : nullptr;
    return top && !Inside(object, *top);
}

// A screen free at the ask opens the window at once, in the order of what asked for it.
void WindowStack::ShowWhenFree(std::string name, std::function<bool()> open, WindowLine::Tutorial during) {
    if (WindowStack* stack = Current()) {
        stack->line_.Add(std::move(name), std::move(open), during);
        stack->StepLine();
        return;
    }
    // Without a stack there is no line to wait in: the window opens now and its answer goes
    // unused.
    if (open) open();
}

Window* WindowStack::Top() const {
    // Passes over windows destroyed but not yet pruned.
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (Window* window = it->Get()) return window;
    return nullptr;
}

void WindowStack::Awake() {
    startedAt_ = runtime().GetTime().unscaledTime();
    // Holds is asked at each test, so a window answers from the moment Request adds it. The Ref
    // turns the test false once this stack is gone.
    shut_ = engine::ui::UIEvents::Current().Shut([self = engine::Ref<WindowStack>(this)](const engine::GameObject& object) {
        const Window* window = Window::On(object);
        return self && window && !self->Holds(*window);
    });
}

void WindowStack::Update() {
    if (line_.Waiting()) StepLine();
}

void WindowStack::StepLine() {
    const auto* router = TransDDOL::Instance();
    const bool changing = router && router->isLoading();
    // For a tutorial window the end of loading is enough; open windows and the wait after Awake
    // count in FreeForTheLine alone.
    line_.Step({FreeForTheLine(), !changing, view_ && view_->TutorialRuns(),
                runtime().GetTime().unscaledTime()});
}

void WindowStack::LateUpdate() {
    // Catches windows destroyed without a Close. The check for an empty list also keeps Closed
    // from telling the view again each frame.
    if (!open_.empty()) Prune();
}

bool WindowStack::Request(Window& window, const Window* from) {
    Prune();
    const Window* top = Top();
    // A window already held keeps its place, even below the top.
    if (Holds(window)) return true;
    // A request from a window that has closed meanwhile comes from the view.
    if (top && from != top) {
        engine::Log::Info("WindowStack: '" + window.gameObject().name + "' waits for no turn and '" +
                          top->gameObject().name + "' is open: refused");
        return false;
    }
    open_.emplace_back(&window);
    // Just the first window says how the view is taken: a WholeView window opened over a
    // MapButtons one sends no second WindowsOpened.
    if (!top) Opened(window.takes);
    HoldForTop();
    PlaceCounters();
    return true;
}

void WindowStack::Remove(const Window& window) {
    if (open_.empty()) return;
    // Dead entries go in the same pass, and a window taken from the middle leaves those above it
    // open.
    std::erase_if(open_, [&](const engine::Ref<Window>& open) { return !open || open.Get() == &window; });
    Settle();
}

void WindowStack::Prune() {
    if (open_.empty()) return;
    std::erase_if(open_, [](const engine::Ref<Window>& open) { return !open; });
    Settle();
}

void WindowStack::Settle() {
    if (open_.empty())
        Closed();
    else
        HoldForTop();
    PlaceCounters();
}

// The counters stand as the topmost window that says how wants them; with none, as the view has
// them: those a window took away come back, and those a window brought in stay as they are.
void WindowStack::PlaceCounters() {
    std::optional<bool> wanted;
    for (auto it = open_.rbegin(); it != open_.rend() && !wanted; ++it)
        if (const Window* window = it->Get(); window && window->counters != WindowCounters::AsUnder)
            wanted = window->counters == WindowCounters::In;
    const std::optional<bool> told = std::exchange(countersTold_, wanted);
    // When an Away window closes and no wish is left, told is false and ShowCounters(true) brings
    // the counters back; after an In window told is true and no call is made. An AsUnder window
    // over an Away one still yields Away, equal to told, so nothing is sent.
    if (wanted == told || (!wanted && told == true)) return;
    if (WindowView* view = view_.Get()) view->ShowCounters(wanted.value_or(true));
}

void WindowStack::Opened(ViewTake take) {
    if (WindowView* view = view_.Get()) view->WindowsOpened(take);
}

void WindowStack::Closed() {
    hold_.Reset();
    holding_.Reset();
    if (WindowView* view = view_.Get()) view->WindowsClosed();
}

// One hold while windows are open, re-taken for each new top: only the window on top answers,
// with the controls kept live everywhere and the view's play that goes on under windows.
void WindowStack::HoldForTop() {
    Window* top = Top();
    if (!top) return;
    // Prune settles even when it removed nothing, so an active hold for the same top is kept
    // instead of being retaken every frame.
    if (holding_.Get() == top && hold_.Active()) return;
    hold_.Reset();
    holding_ = top;
    engine::ui::UIEvents::LetThrough through;
    through.passes = [self = engine::Ref<WindowStack>(this)](const engine::GameObject& object) {
        if (!self) return false;
        if (const UIWorldCover* window = WindowOfCover(object); window && window == self->Top()) return true;
        const WindowView* view = self->view_.Get();
        return view && view->LiveUnderWindows(object);
    };
    hold_ = engine::ui::UIEvents::Current().HoldTouches(top->gameObject(), std::move(through));
}

bool WindowStack::FreeForTheLine() const {
    // A stack started at 12.0 lets the line through from 13.0 on; the 1e-9 absorbs rounding in the
    // difference.
    if (Top() || runtime().GetTime().unscaledTime() - startedAt_ < WindowLine::SETTLE_TIME - 1e-9) return false;
    if (const auto* router = TransDDOL::Instance(); router && router->isLoading()) return false;
    const WindowView* view = view_.Get();
    return !view || view->FreeForAWindow();
}

}
