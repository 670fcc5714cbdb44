/*
 * Turns touches and two editing keys into calls on the handlers of one UI object. Press picks the
 * target through Hit (raycast, then holds, then shut tests), Move and Release follow that target,
 * and a release without a drag can become a click. Tap and Drag run the same steps, while
 * TapObject starts from an object instead of a screen point. The target is kept as a Ref between
 * steps, since a handler may destroy it.
 */
#include "engine/ui/UIEvents.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/ChangeGroup.h"

#include <algorithm>
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UITouchHandler.h"

#include <vector>

namespace engine::ui {

UIEvents::UIEvents(Runtime& runtime) : runtime_(runtime) {
    // The input's own hook must come first, so that this one reads the frame's touches.
    auto& input = runtime.Single<input::Input>();
    inputHook_ = runtime.OnPhase(FramePhase::Input, [this] { RouteInputTouches(); });
    keyHook_ = input.KeyWentDown.Subscribe([this](const std::string& key) { OnKeyDown(key); });
}

// The keys go to the selected object's input field, provided it is active, enabled and not shut;
// being selected is not enough.
void UIEvents::OnKeyDown(const std::string& key) {
    if (key != "return" && key != "backspace") return;
    GameObject* selected = selectedObject();
    auto* field = selected ? selected->GetComponent<UIInputField>() : nullptr;
    if (!field || !field->isActiveAndEnabled() || IsShut(*selected)) return;
    if (key == "return") field->SubmitByEnter();
    else field->DeleteBackward();
}

void UIEvents::RouteInputTouches() {
    const auto& touches = input::Input::Current().touches();
    // The first finger the UI has not already been handed.
    const auto first = std::find_if(touches.begin(), touches.end(), [](const input::Touch& t) { return !t.handledByUI; });
    if (first == touches.end()) return;
    const input::Touch& touch = *first;
    switch (touch.phase) {
    case input::TouchPhase::Began: Press(touch.position); break;
    case input::TouchPhase::Moved: Move(touch.position); break;
    case input::TouchPhase::Stationary: break;
    case input::TouchPhase::Ended:
    case input::TouchPhase::Canceled: Release(touch.position); break;
    }
}

UIEvents& UIEvents::Current() { return Runtime::Current().Single<UIEvents>(); }

void UIEvents::Send(GameObject& object, const std::function<void(UITouchHandler&)>& f) {
    if (object.IsDestroyed()) return;
    const std::vector<UITouchHandler*> handlers = object.GetComponents<UITouchHandler>();
    // Refs to all handlers are taken before the first call, because a handler may destroy a later
    // one; that one then reads as null and is skipped.
    std::vector<Ref<Component>> refs;
    for (UITouchHandler* h : handlers) refs.emplace_back(dynamic_cast<Component*>(h));
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        Component* c = refs[i].Get();
        if (!c) continue;
        // Asked just before each call, so a handler disabled by an earlier one stays silent.
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
        f(*handlers[i]);
    }
}

// Holds are applied before the shut test, so a holder that is itself shut stops the touch. Null
// means either nothing there or a shut control; the shut flag tells them apart.
GameObject* UIEvents::Hit(Vector2 screen, const GameObject* ignore, bool* shut) const {
    const UICamera* camera = UICamera::Current();
    GameObject* target = HeldTarget(camera ? camera->Raycast(screen, ignore) : nullptr);
    const bool stopped = target && IsShut(*target);
    if (shut) *shut = stopped;
    return stopped ? nullptr : target;
}

void UIEvents::Press(Vector2 screen) {
    Runtime::Scope scope(runtime_);
    prefs::ChangeGroup changes(runtime_.GetPrefs());
    // A press still open is closed at its last point, so its target is released before the new one
    // starts.
    if (pressing_) Release(last_);
    bool shut = false;
    GameObject* hit = Hit(screen, nullptr, &shut);
    // A touch on a shut control stops there: it is the UI's, and reaches nothing.
    pressOnUI_ = hit != nullptr || shut;
    // The fall-through object gets presses that hit no UI; pressOnUI_ stays false for them, which
    // Release relies on.
    GameObject* target = hit ? hit : shut ? nullptr : fallThrough();
    pressed_ = target;
    pressStart_ = last_ = screen;
    pressing_ = true;
    dragging_ = false;
    // Selects the hit and not the target, so a press off the UI clears the selection.
    if (selectedObject() != hit) Select(hit);
    if (target) Send(*target, [](UITouchHandler& h) { h.OnPress(true); });
}

void UIEvents::Move(Vector2 screen) {
    Runtime::Scope scope(runtime_);
    prefs::ChangeGroup changes(runtime_.GetPrefs());
    if (!pressing_) {
        last_ = screen;
        return;
    }
    const Vector2 delta(screen.x - last_.x, screen.y - last_.y);
    last_ = screen;
    GameObject* target = pressed_.Get();
    if (!dragging_) {
        const Vector2 moved(screen.x - pressStart_.x, screen.y - pressStart_.y);
        // last_ has already moved on, so the first OnDrag carries just the latest step: with a
        // threshold of 10, a press at x 0 moved to 6 and then 12 sends a delta of 6, not 12.
        if (moved.magnitude() < dragThreshold) return;
        dragging_ = true;
        if (target) Send(*target, [](UITouchHandler& h) { h.OnDragStart(); });
    }
    // Read again, since OnDragStart may have destroyed the target.
    target = pressed_.Get();
    if (target) Send(*target, [delta](UITouchHandler& h) { h.OnDrag(delta); });
    if (pressOnUI_) anyDrag.Raise();
}

void UIEvents::Release(Vector2 screen) {
    Runtime::Scope scope(runtime_);
    prefs::ChangeGroup changes(runtime_.GetPrefs());
    if (!pressing_) return;
    // A lift at a new point is a move first, so a jump past the threshold ends as a drag and not
    // as a click. It must come before pressing_ is cleared, as Move otherwise just stores the
    // point.
    if (screen.x != last_.x || screen.y != last_.y) Move(screen);
    pressing_ = false;
    GameObject* target = pressed_.Get();
    pressed_.Reset();
    if (!target) return;
    if (dragging_) {
        Send(*target, [](UITouchHandler& h) { h.OnDragEnd(); });
        if (GameObject* under = Hit(screen, target); under && !target->IsDestroyed())
            Send(*under, [target](UITouchHandler& h) { h.OnDrop(*target); });
    }
    Ref<GameObject> held(target);
    if (held) Send(*target, [](UITouchHandler& h) { h.OnPress(false); });
    if (!dragging_ && held) {
        GameObject* under = Hit(screen);
        // A click needs the lift on the pressed object or, for a fall-through press, on no UI at
        // all.
        if (under == target || (!pressOnUI_ && !under)) {
            Clicked(*target);
            Send(*target, [](UITouchHandler& h) { h.OnClick(); });
        }
    }
    dragging_ = false;
}

void UIEvents::Tap(Vector2 screen) {
    prefs::ChangeGroup changes(runtime_.GetPrefs());
    Press(screen);
    Release(screen);
}

bool UIEvents::CanTap(const GameObject& object) {
    const auto* collider = object.GetComponent<UIBoxCollider>();
    return !object.IsDestroyed() && object.activeInHierarchy() && collider && collider->enabled();
}

Subscription UIEvents::HoldTouches(GameObject& holder, std::vector<Ref<GameObject>> letThrough) {
    return HoldTouches(holder, LetThrough{std::move(letThrough), {}, false});
}

Subscription UIEvents::HoldTouches(GameObject& holder, LetThrough letThrough) {
    return AddHold(holder, std::move(letThrough), false);
}

Subscription UIEvents::ConfineTouches(GameObject& holder, LetThrough letThrough) {
    return AddHold(holder, std::move(letThrough), true);
}

Subscription UIEvents::AddHold(GameObject& holder, LetThrough letThrough, bool confines) {
    // Ended holds are swept out only when another is added, so readers must test Live in between.
    std::erase_if(holds_, [](const std::shared_ptr<Hold>& hold) { return !hold->listed || !hold->holder; });
    auto hold = std::make_shared<Hold>();
    hold->holder = &holder;
    hold->letThrough = std::move(letThrough);
    hold->confines = confines;
    holds_.push_back(hold);
    return Subscription(hold);
}

// Exempts the control and everything below it from shut tests and holds.
void UIEvents::KeepLive(GameObject& control) {
    std::erase_if(keptLive_, [](const Ref<GameObject>& kept) { return !kept; });
    keptLive_.emplace_back(&control);
}

Subscription UIEvents::Shut(std::function<bool(const GameObject&)> test) {
    std::erase_if(shut_, [](const std::shared_ptr<ShutTest>& entry) { return !entry->listed; });
    auto entry = std::make_shared<ShutTest>();
    entry->test = std::move(test);
    shut_.push_back(entry);
    return Subscription(entry);
}

bool UIEvents::KeptLive(const GameObject& object) const {
    return std::any_of(keptLive_.begin(), keptLive_.end(), [&](const Ref<GameObject>& kept) {
        const GameObject* control = kept.Get();
        return control && object.transform().IsChildOf(control->transform());
    });
}

// Each test is asked about the object and then its ancestors, so a test that matches a window
// shuts the controls inside it.
bool UIEvents::IsShut(const GameObject& object) const {
    if (shut_.empty() || KeptLive(object)) return false;
    for (const auto& entry : shut_) {
        if (!entry->listed || !entry->test) continue;
        for (const Transform* at = &object.transform(); at; at = at->parent())
            if (entry->test(at->gameObject())) return true;
    }
    return false;
}

// The newest ordinary hold and each live confinement must pass the object, by having it as holder
// or letting it through. Older ordinary holds are not asked.
bool UIEvents::Reaches(const GameObject& object) const {
    if (IsShut(object)) return false;
    const auto passes = [&](const Hold& hold) { return hold.holder.Get() == &object || LetsThrough(hold, object); };
    if (const Hold* hold = LiveHold(); hold && !passes(*hold)) return false;
    for (const auto& hold : holds_)
        if (hold->confines && Live(*hold) && !passes(*hold)) return false;
    return true;
}

bool UIEvents::LetsThrough(const Hold& hold, const GameObject& aimed) const {
    const auto within = [&](const std::vector<Ref<GameObject>>& controls) {
        for (const auto& live : controls)
            if (const GameObject* control = live.Get(); control && aimed.transform().IsChildOf(control->transform()))
                return true;
        return false;
    };
    if (within(hold.letThrough.controls) || KeptLive(aimed)) return true;
    // A test that the hold passes looks up the tree too: a control inside a window it lets through.
    if (const auto& passes = hold.letThrough.passes)
        for (const Transform* at = &aimed.transform(); at; at = at->parent())
            if (passes(at->gameObject())) return true;
    return false;
}

bool UIEvents::Live(const Hold& hold) const {
    const GameObject* holder = hold.holder.Get();
    return hold.listed && holder && !holder->IsDestroyed();
}

// Searches from the newest back, so an older hold rules again once the newer one ends.
// Confinements are left out because they add to the ruling hold instead of replacing it.
const UIEvents::Hold* UIEvents::LiveHold() const {
    for (auto it = holds_.rbegin(); it != holds_.rend(); ++it)
        if (!(*it)->confines && Live(**it)) return it->get();
    return nullptr;
}

bool UIEvents::Holds(const GameObject& object) const {
    return std::any_of(holds_.begin(), holds_.end(),
                       [&](const std::shared_ptr<Hold>& hold) { return Live(*hold) && hold->holder.Get() == &object; });
}

GameObject* UIEvents::touchHolder() const {
    if (const Hold* hold = LiveHold()) return hold->holder.Get();
    for (auto it = holds_.rbegin(); it != holds_.rend(); ++it)
        if (Live(**it)) return (*it)->holder.Get();
    return nullptr;
}

// Example: overlay A holds, window B confines and the touch is on C. If A refuses C, the touch
// goes to A, and B leaves it there since A is a holder. If A lets C through and B does not, it
// goes to B.
GameObject* UIEvents::HeldTarget(GameObject* aimed) const {
    // The hold that rules first, then each confinement in turn, on what the one before left; a
    // holder keeps the touch it was handed.
    const Hold* rules = LiveHold();
    const auto applies = [&](const Hold& hold) { return &hold == rules || (hold.confines && Live(hold)); };
    GameObject* target = aimed;
    const auto through = [&](const Hold& hold) {
        const bool keeps = target && std::any_of(holds_.begin(), holds_.end(), [&](const std::shared_ptr<Hold>& h) {
                               return applies(*h) && h->holder.Get() == target;
                           });
        // A touch on nothing has no object to look up, so worldLive alone decides whether it stays
        // on nothing.
        if (!keeps && !(target ? LetsThrough(hold, *target) : hold.letThrough.worldLive)) target = hold.holder.Get();
    };
    if (rules) through(*rules);
    for (const auto& hold : holds_)
        if (hold->confines && Live(*hold)) through(*hold);
    return target;
}

bool UIEvents::TapObject(GameObject& object) {
    Runtime::Scope scope(runtime_);
    prefs::ChangeGroup changes(runtime_.GetPrefs());
    // Under a held overlay a tap reaches the overlay, whatever it was aimed at.
    GameObject* target = HeldTarget(&object);
    // One more call settles it, since HeldTarget gives a ruling holder back to itself.
    if (target != &object) return TapObject(*target);
    if (IsShut(object)) {
        Log::Warning("ui: '" + object.name + "' answers nothing now (its window has closed, or it is on its way out)");
        return false;
    }
    // A holder is accepted without a touch area, because holds send touches to it directly.
    if (!CanTap(object) && !Holds(object)) {
        Log::Warning("ui: '" + object.name + "' cannot be tapped now (inactive, or no enabled touch area)");
        return false;
    }
    if (pressing_) Release(last_);
    Ref<GameObject> held(&object);
    pressOnUI_ = true;
    if (selectedObject() != &object) Select(&object);
    // Checked before each step, as a handler may destroy the object; the result is true even then.
    if (held) Send(object, [](UITouchHandler& h) { h.OnPress(true); });
    if (held) Send(object, [](UITouchHandler& h) { h.OnPress(false); });
    if (held) {
        Clicked(object);
        Send(object, [](UITouchHandler& h) { h.OnClick(); });
    }
    return true;
}

// With 4 steps from x 0 to 100 the moves go to 25, 50, 75 and 100. Fewer than 1 step counts as 1,
// so at least one move is sent.
void UIEvents::Drag(Vector2 from, Vector2 to, int steps) {
    if (steps < 1) steps = 1;
    prefs::ChangeGroup changes(runtime_.GetPrefs());
    Press(from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(Vector2::LerpUnclamped(from, to, t));
    }
    Release(to);
}

void UIEvents::Clicked(GameObject& object) { lastClick_ = {Ref<GameObject>(&object), runtime_.GetTime().unscaledTime()}; }

void UIEvents::SetFallThrough(GameObject* holder) { fallThrough_ = holder; }

// Clears only the holder's own claim: when another object has been set since, that one stays.
void UIEvents::ClearFallThrough(const GameObject& holder) {
    if (fallThrough_.Get() == &holder) fallThrough_.Reset();
}

void UIEvents::Select(GameObject* object) {
    Runtime::Scope scope(runtime_);
    GameObject* previous = selected_.Get();
    if (previous == object) return;
    // Set before the handlers run, so OnSelect(false) already sees the new selection.
    selected_ = object;
    if (previous) Send(*previous, [](UITouchHandler& h) { h.OnSelect(false); });
    // The previous object's handler may have selected something else, in which case this one is
    // not told it is selected.
    if (object && selected_.Get() == object) Send(*object, [](UITouchHandler& h) { h.OnSelect(true); });
}

}
