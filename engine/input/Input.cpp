/*
 * Queues injected events and turns them into one frame's state of touches, mouse and keys. The
 * Inject calls only append to the queue; BeginFrame, hooked to the runtime's input phase, clears
 * last frame's changes and applies the queue in order. Apply refuses an event that would change
 * the same finger, button or key again, and that event goes back to the front of the queue for the
 * next frame. Handlers are called last, when the frame's state is complete.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine::input {

Input::Input(Runtime& runtime)
    : runtime_(runtime), phase_(runtime.OnPhase(FramePhase::Input, [this] { BeginFrame(); })) {}

Input& Input::Current() { return Runtime::Current().Single<Input>(); }

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return Touch{};
    return touches_[index];
}

void Input::InjectTouchDown(int fingerId, Vector2 position) { Push(Kind::TouchDown, fingerId, position); }
void Input::InjectTouchMove(int fingerId, Vector2 position) { Push(Kind::TouchMove, fingerId, position); }
void Input::InjectTouchUp(int fingerId) { Push(Kind::TouchUp, fingerId); }
void Input::InjectTouchCancel(int fingerId) { Push(Kind::TouchCancel, fingerId); }
void Input::InjectHandledTap(int fingerId, Vector2 position) {
    Push(Kind::TouchDown, fingerId, position, {}, true);
    Push(Kind::TouchUp, fingerId);
}
void Input::InjectAimedTap(int fingerId, Vector2 position, Ref<GameObject> aimedAt) {
    Push(Kind::TouchDown, fingerId, position);
    // Push takes no target, so it is set on the press just queued, before the release goes in
    // behind it.
    queue_.back().aimedAt = std::move(aimedAt);
    Push(Kind::TouchUp, fingerId);
}
void Input::InjectMouseMove(Vector2 position) { Push(Kind::MouseMove, 0, position); }
void Input::InjectMouseDown(int button) { Push(Kind::MouseDown, button); }
void Input::InjectMouseUp(int button) { Push(Kind::MouseUp, button); }
void Input::InjectScroll(Vector2 delta) { Push(Kind::Scroll, 0, delta); }
void Input::InjectKeyDown(std::string key) { queue_.push_back({Kind::KeyDown, 0, {}, std::move(key)}); }
void Input::InjectKeyUp(std::string key) { queue_.push_back({Kind::KeyUp, 0, {}, std::move(key)}); }
void Input::InjectPause(bool paused) { queue_.push_back({Kind::Pause, 0, {}, {}, paused}); }
void Input::InjectQuit() { Push(Kind::Quit); }

void Input::TakeKey(std::string_view key) {
    const auto held = keysHeld_.find(key);
    if (held == keysHeld_.end()) return;
    // While the name is in the taken set, a repeated key-down cannot press the key again. It is
    // copied before the erase below ends the iterator.
    keysTaken_.insert(*held);
    keysHeld_.erase(held);
    if (const auto down = keysDown_.find(key); down != keysDown_.end()) keysDown_.erase(down);
}

void Input::Push(Kind kind, int id, Vector2 position, std::string key, bool flag) {
    Injected e;
    e.kind = kind;
    e.id = id;
    e.position = position;
    e.key = std::move(key);
    e.flag = flag;
    queue_.push_back(std::move(e));
}

bool Input::IsTouch(Kind kind) {
    return kind == Kind::TouchDown || kind == Kind::TouchMove || kind == Kind::TouchUp || kind == Kind::TouchCancel;
}

// Only the press carries the flag; a later move or release is recognised by the touch that the
// press created.
bool Input::OfHandledTap(const Injected& e) {
    if (e.kind == Kind::TouchDown) return e.flag;
    const Touch* touch = FindTouch(e.id);
    return touch && touch->handledByUI;
}

Touch* Input::FindTouch(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::BeginFrame() {
    // Ended and cancelled touches stay listed for the frame in which they ended, so that readers
    // can see that phase; they go here.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero;
    }
    mouseDown_ = mouseUp_ = 0;
    keysDown_.clear();
    keysUp_.clear();
    scrollDelta_ = Vector2::zero;

    std::vector<Injected> pending;
    pending.swap(queue_);
    std::set<std::string> changed;
    std::vector<bool> pauses;
    bool quit = false;
    // The touches of a handled tap that must wait (its press already went to a widget): they
    // wait on their own, and what other fingers, buttons and keys did after them goes on, so
    // that a key pressed after a few quick taps is not a frame late for each of them.
    std::vector<Injected> waiting;
    std::set<int> handledWaiting;
    std::size_t i = 0;
    for (; i < pending.size(); ++i) {
        Injected& e = pending[i];
        if (e.kind == Kind::Pause) {
            // Only real changes are kept: pause, pause, resume in one frame reports true and then
            // false.
            if (e.flag != paused_) {
                paused_ = e.flag;
                pauses.push_back(e.flag);
            }
            continue;
        }
        if (e.kind == Kind::Quit) {
            // The flag is not reset, so QuitRequested is raised for the first request only.
            if (!quitRequested_) quit = true;
            quitRequested_ = true;
            continue;
        }
        // Once one touch of a finger waits, its later ones must wait too, or a release could
        // overtake its press.
        if (IsTouch(e.kind) && handledWaiting.contains(e.id)) {
            waiting.push_back(std::move(e));
            continue;
        }
        if (Apply(e, changed)) continue;
        if (IsTouch(e.kind) && OfHandledTap(e)) {
            handledWaiting.insert(e.id);
            waiting.push_back(std::move(e));
            continue;
        }
        // Any other refused event stops the pass. With a down, a up and b down queued, a goes down
        // now, and its release and b both come next frame.
        break;
    }
    // What could not change this frame waits, in order, ahead of anything injected later.
    waiting.insert(waiting.end(), std::make_move_iterator(pending.begin() + static_cast<std::ptrdiff_t>(i)),
                   std::make_move_iterator(pending.end()));
    // Put back before the handlers below run, so that what they inject lands behind these events.
    queue_.insert(queue_.begin(), std::make_move_iterator(waiting.begin()), std::make_move_iterator(waiting.end()));
    // A handler may take a key, which changes the set: a copy is walked.
    if (!keysDown_.empty()) {
        const std::vector<std::string> wentDown(keysDown_.begin(), keysDown_.end());
        for (const std::string& key : wentDown) KeyWentDown.Raise(key);
    }
    for (bool p : pauses) {
        runtime_.SendApplicationPause(p);
        ApplicationPauseChanged.Raise(p);
    }
    if (quit) QuitRequested.Raise();
}

bool Input::Apply(const Injected& e, std::set<std::string>& changed) {
    // True for the first change of a name in this frame. The prefixes keep finger 0 and button 0
    // apart.
    auto once = [&](const std::string& what) { return changed.insert(what).second; };
    switch (e.kind) {
    case Kind::TouchDown: {
        if (!once("touch" + std::to_string(e.id))) return false;
        // A press of a finger already down counts as a move; its own flag and target are not taken
        // over.
        if (Touch* t = FindTouch(e.id)) {
            t->deltaPosition = e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Moved;
            return true;
        }
        Touch t;
        t.fingerId = e.id;
        t.position = e.position;
        t.phase = TouchPhase::Began;
        t.handledByUI = e.flag;
        t.aimedAt = e.aimedAt;
        touches_.push_back(t);
        return true;
    }
    case Kind::TouchMove: {
        Touch* t = FindTouch(e.id);
        if (!t) return true; // a move of a finger that is not down is dropped
        // A move waits if the finger went down or up in this frame. Otherwise moves merge: from 10
        // to 15 and then to 22 gives a delta of 12.
        if (t->phase != TouchPhase::Stationary && t->phase != TouchPhase::Moved) return false;
        // The result is ignored so that further moves still merge, but the mark makes a release
        // wait until the move has been seen for a frame.
        changed.insert("touch" + std::to_string(e.id));
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Moved;
        return true;
    }
    case Kind::TouchUp:
    case Kind::TouchCancel: {
        Touch* t = FindTouch(e.id);
        // Dropped before it is marked as a change, so a press of the same finger behind it can
        // still apply this frame.
        if (!t) return true;
        if (!once("touch" + std::to_string(e.id))) return false;
        t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    }
    // Mouse moves and scrolls carry no once-a-frame limit: the last position stands, and scroll
    // steps add up.
    case Kind::MouseMove:
        mousePosition_ = Vector3(e.position.x, e.position.y, 0);
        return true;
    case Kind::MouseDown:
    case Kind::MouseUp: {
        // Numbers outside 0 to 7 are dropped; Held reads the same eight bits.
        if (e.id < 0 || e.id >= 8) return true;
        if (!once("mouse" + std::to_string(e.id))) return false;
        const unsigned bit = 1u << e.id;
        if (e.kind == Kind::MouseDown) {
            // A second press of a held button is not reported as a new one.
            if (!(mouseHeld_ & bit)) mouseDown_ |= bit;
            mouseHeld_ |= bit;
        } else if (mouseHeld_ & bit) {
            mouseHeld_ &= ~bit;
            mouseUp_ |= bit;
        }
        return true;
    }
    case Kind::Scroll:
        scrollDelta_ += e.position;
        return true;
    case Kind::KeyDown:
    case Kind::KeyUp: {
        if (!once("key:" + e.key)) return false;
        if (e.kind == Kind::KeyDown) {
            // A key goes down only if it is neither taken nor already held, so repeated key-downs
            // report one press.
            if (!keysTaken_.contains(e.key) && keysHeld_.insert(e.key).second) keysDown_.insert(e.key);
        } else if (keysHeld_.erase(e.key)) {
            keysUp_.insert(e.key);
        } else {
            // Releasing a taken key only ends the taking: no key-up is reported, and the next
            // press counts again.
            keysTaken_.erase(e.key);
        }
        return true;
    }
    case Kind::Pause:
    case Kind::Quit: return true;
    }
    return true;
}

}
