#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
}

namespace engine::ui {

class UICamera;
class UITouchHandler;

// The UI's touch routing for one runtime (rt.Single<UIEvents>()). A touch goes to the
// object whose enabled touch area is topmost under it (see UICamera::Raycast); a touch
// that hits nothing goes to the fall-through receiver. The object pressed gets the press,
// the release, the click (when the touch did not move into a drag) and the drag calls; a
// drag released over another object gives that object OnDrop. Pressing an object selects
// it; pressing elsewhere deselects it. The first finger of the runtime's input is routed
// so in every frame's input phase; tests and the front end may also call the routing
// directly. The return key going down submits the selected text input, as Enter typed into it;
// the backspace key deletes the character before its caret. What a touch routed here changes
// in the stores (a press, a move, a release; a whole tap or drag) is stored together, as a
// frame's changes are.
class UIEvents {
public:
    explicit UIEvents(Runtime& runtime);

    static UIEvents& Current();

    // Movement in screen pixels after which a press becomes a drag.
    float dragThreshold = 8.0f;

    void Press(Vector2 screen);
    void Move(Vector2 screen);
    void Release(Vector2 screen);
    // Press and release at one point.
    void Tap(Vector2 screen);
    // Press, click and release straight on an object, as a tap on its touch area would.
    // Refused (false, with a log line) when the object is inactive or its touch area is
    // missing or disabled, so that what cannot be tapped on screen cannot be tapped here.
    bool TapObject(GameObject& object);
    // Whether TapObject would take the object: active, with an enabled touch area.
    static bool CanTap(const GameObject& object);
    // Presses at from, moves to to in steps and releases there.
    void Drag(Vector2 from, Vector2 to, int steps = 4);

    // The one fall-through receiver of the runtime. Clearing takes the caller and clears
    // only while the caller is still the holder, so that a receiver that hands over to
    // another one, then goes away, does not clear the newcomer.
    void SetFallThrough(GameObject* holder);
    void ClearFallThrough(const GameObject& holder);
    GameObject* fallThrough() const { return fallThrough_.Get(); }

    GameObject* selectedObject() const { return selected_.Get(); }
    // Deselects the selected object (OnSelect(false)) and selects this one (OnSelect(true)).
    void Select(GameObject* object);

    // What a hold lets through besides its holder: the controls listed (and their children),
    // those a test passes (checked at each touch, so that they may change while the hold
    // lasts), and, when worldLive, a touch that hits no control, which goes on to the world.
    struct LetThrough {
        std::vector<Ref<GameObject>> controls;
        std::function<bool(const GameObject&)> passes;
        bool worldLive = false;
    };
    // An overlay that the next touch closes holds the touches while it waits for it: every
    // press, and every tap straight on an object, goes to the holder, so that nothing under
    // the overlay is touched, but for the controls it lets through (and their children),
    // which stay live over it, and those kept live everywhere (KeepLive). A hold ends with its
    // token or with its holder; of several, the last one taken rules.
    Subscription HoldTouches(GameObject& holder, std::vector<Ref<GameObject>> letThrough = {});
    Subscription HoldTouches(GameObject& holder, LetThrough letThrough);
    // A hold that confines the touches for as long as it lasts, whichever hold rules: a touch
    // reaches only what it lets through (and the controls kept live everywhere), and one aimed
    // elsewhere goes to its holder. The holds taken before or after it still rule within it: a
    // dialog that opens over a confined view lets through its own controls, and of those only
    // what the confinement lets through.
    Subscription ConfineTouches(GameObject& holder, LetThrough letThrough);
    // The holder of the hold that rules, else of the last confinement; none without either.
    GameObject* touchHolder() const;
    // Whether a tap aimed at the object reaches it under the hold that rules and every
    // confinement (always, without any).
    bool Reaches(const GameObject& object) const;
    // Controls that every hold lets through, for as long as they live (the developer tools).
    void KeepLive(GameObject& control);
    // Shuts what the test names (asked at each touch up the aimed object's tree, for as long as the
    // token lasts): a window from its close until it is open again, a panel's items on their way
    // out. A shut control answers nothing though it is still drawn: its taps, presses, drags, drops
    // and typed text reach nothing, nor anything under it or the world, and it does not reach it
    // (Reaches). The controls kept live everywhere are never shut.
    Subscription Shut(std::function<bool(const GameObject&)> test);
    bool IsShut(const GameObject& object) const;

    // The object that was pressed last, while it is held; and the last touch position.
    GameObject* pressedObject() const { return pressed_.Get(); }
    Vector2 lastPosition() const { return last_; }
    bool dragging() const { return dragging_; }
    // The object hit by the current press (pressedObject), or null when it fell through.
    bool pressOnUI() const { return pressOnUI_; }

    // Raised on every drag movement that started on a UI object (not the fall-through
    // receiver), so that world controls know the UI took the drag.
    Event<> anyDrag;

    // The object clicked last and when (unscaled time): a window that opens by itself waits for
    // the screen to rest after a tap.
    struct Click {
        Ref<GameObject> object;
        double at = 0;
    };
    const Click& lastClick() const { return lastClick_; }

    // Calls f on every enabled handler of the object, over a list taken first.
    static void Send(GameObject& object, const std::function<void(UITouchHandler&)>& f);

private:
    // The first finger of this frame's input, as press, move and release.
    void RouteInputTouches();
    // What a touch at the point reaches; none when it hits nothing or a shut control (shut says
    // which).
    GameObject* Hit(Vector2 screen, const GameObject* ignore = nullptr, bool* shut = nullptr) const;
    void OnKeyDown(const std::string& key);

    Runtime& runtime_;
    Ref<GameObject> fallThrough_;
    Ref<GameObject> selected_;
    Ref<GameObject> pressed_;
    Vector2 pressStart_;
    Vector2 last_;
    bool pressing_ = false;
    bool dragging_ = false;
    bool pressOnUI_ = false;
    Subscription inputHook_;
    Subscription keyHook_;
    struct Hold : detail::SubscriptionEntryBase {
        Ref<GameObject> holder;
        LetThrough letThrough;
        bool confines = false;
    };
    Subscription AddHold(GameObject& holder, LetThrough letThrough, bool confines);
    bool Live(const Hold& hold) const;
    // The last live hold that is no confinement.
    const Hold* LiveHold() const;
    // Whether the object is the holder of a live hold or confinement.
    bool Holds(const GameObject& object) const;
    // Where a touch aimed at the object (nullptr: at nothing) goes while a hold rules.
    GameObject* HeldTarget(GameObject* aimed) const;
    bool LetsThrough(const Hold& hold, const GameObject& aimed) const;
    std::vector<std::shared_ptr<Hold>> holds_;
    std::vector<Ref<GameObject>> keptLive_;
    struct ShutTest : detail::SubscriptionEntryBase {
        std::function<bool(const GameObject&)> test;
    };
    std::vector<std::shared_ptr<ShutTest>> shut_;
    bool KeptLive(const GameObject& object) const;
    Click lastClick_;
    void Clicked(GameObject& object);
};

}
