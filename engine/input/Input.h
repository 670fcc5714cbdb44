#pragma once

#include "engine/core/Event.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace engine::input {

// The touches, mouse, keys and application pause of one runtime. The front end and tests
// inject what happened; the frame's input phase takes it in, so that every reader in a
// frame sees the same state. Each finger, button or key changes at most once a frame: a
// tap injected as down and up at once is down in one frame and up in the next, and what
// was injected after the up waits with it, so that the order of events holds. A handled
// tap's touches (InjectHandledTap) wait alone: what came after them of other fingers,
// buttons and keys does not wait behind them.
class Input {
public:
    // Hooks the runtime's input phase.
    explicit Input(Runtime& runtime);

    // The current runtime's input.
    static Input& Current();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The i-th touch of this frame; an empty Touch for an index out of range.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    // Buttons 0 (left), 1 (right), 2 (middle).
    bool GetMouseButton(int button) const { return Held(mouseHeld_, button); }
    bool GetMouseButtonDown(int button) const { return Held(mouseDown_, button); }
    bool GetMouseButtonUp(int button) const { return Held(mouseUp_, button); }
    Vector3 mousePosition() const { return mousePosition_; }
    Vector2 mouseScrollDelta() const { return scrollDelta_; }

    // Keys by name, lower case: "escape", "space", "return", "a", "left shift", ...
    bool GetKey(std::string_view key) const { return keysHeld_.contains(key); }
    bool GetKeyDown(std::string_view key) const { return keysDown_.contains(key); }
    bool GetKeyUp(std::string_view key) const { return keysUp_.contains(key); }
    bool anyKey() const { return !keysHeld_.empty() || mouseHeld_ != 0; }
    // A reader that answers a key takes it: from then on the key reads as up to every reader,
    // neither down nor held, until it is released, so that nothing else answers it too (the
    // back key that goes back a step rather than ending the game).
    void TakeKey(std::string_view key);

    bool applicationPaused() const { return paused_; }
    bool quitRequested() const { return quitRequested_; }

    // Injection, taken in at the next input phase in the order given.
    void InjectTouchDown(int fingerId, Vector2 position);
    void InjectTouchMove(int fingerId, Vector2 position);
    void InjectTouchUp(int fingerId);
    void InjectTouchCancel(int fingerId);
    // A finger down and, a frame later, up again, for a tap already handed to a widget: the
    // UI's routing passes it over (Touch::handledByUI).
    void InjectHandledTap(int fingerId, Vector2 position);
    // A finger down at the position, aimed at the object (Touch::aimedAt), and up a frame later.
    void InjectAimedTap(int fingerId, Vector2 position, Ref<GameObject> aimedAt);
    void InjectMouseMove(Vector2 position);
    void InjectMouseDown(int button);
    void InjectMouseUp(int button);
    void InjectScroll(Vector2 delta);
    void InjectKeyDown(std::string key);
    void InjectKeyUp(std::string key);
    void InjectPause(bool paused);
    void InjectQuit();

    // Raised in the input phase when the application is paused (true) or resumed (false),
    // after the components' OnApplicationPause, and once when a quit is asked for.
    Event<bool> ApplicationPauseChanged;
    Event<> QuitRequested;
    // Raised in the input phase for each key that went down in this frame, in name order,
    // for readers that would otherwise look a key up by name every frame. A handler that
    // takes the key (TakeKey) does so before any component's Update reads it.
    Event<const std::string&> KeyWentDown;

    // The frame's input phase: ends last frame's ups and downs, then takes in what was
    // injected since.
    void BeginFrame();

private:
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp, Scroll, KeyDown, KeyUp, Pause, Quit };
    struct Injected {
        Kind kind = Kind::Quit;
        int id = 0;
        Vector2 position;
        std::string key;
        bool flag = false;
        Ref<GameObject> aimedAt = {};
    };

    static bool Held(unsigned mask, int button) { return button >= 0 && button < 8 && (mask >> button) & 1u; }
    void Push(Kind kind, int id = 0, Vector2 position = {}, std::string key = {}, bool flag = false);
    Touch* FindTouch(int fingerId);
    static bool IsTouch(Kind kind);
    // The event is a touch of a tap already handed to a widget (InjectHandledTap).
    bool OfHandledTap(const Injected& e);
    // False when the event must wait for the next frame.
    bool Apply(const Injected& e, std::set<std::string>& changed);

    Runtime& runtime_;
    Subscription phase_;
    std::vector<Injected> queue_;
    std::vector<Touch> touches_;
    unsigned mouseHeld_ = 0, mouseDown_ = 0, mouseUp_ = 0;
    Vector3 mousePosition_;
    Vector2 scrollDelta_;
    std::set<std::string, std::less<>> keysHeld_, keysDown_, keysUp_, keysTaken_;
    bool paused_ = false;
    bool quitRequested_ = false;
};

}
