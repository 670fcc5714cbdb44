#pragma once

#include "engine/core/Event.h"
#include "engine/core/MethodArgs.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class RequiredReferences;
class Runtime;
class Transform;

// The callbacks that the engine calls only on components whose class overrides them, so that
// a frame's passes skip the rest.
enum class Hook : std::uint8_t {
    Update = 0,
    LateUpdate = 1,
    OnAnimatorMove = 2,
    OnTriggerEnter = 3,
    OnTriggerStay = 4,
    OnTriggerExit = 5,
    OnApplicationPause = 6,
    FixedUpdate = 7,
};

// Base of everything on a game object, made only with GameObject::AddComponent. It gets the
// lifecycle callbacks in the order of the runtime's frame (all empty by default), owns its
// routines, delayed calls and event subscriptions, and keeps a registry of methods callable
// by name (delayed calls, button lists, remote calls).
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Runtime& runtime() const;
    // The object's name and tag.
    std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Lifecycle callbacks, called by the engine (see Runtime::Step for the order).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Once per fixed physics step, before the step's trigger calls; a frame runs as many steps
    // as its scaled time holds (none at time scale 0), and Time's deltaTime is the step time.
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAnimatorMove() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnApplicationPause(bool) {}
    // Once when the game ends (the front end's quit, the end of its script, the back key).
    virtual void OnApplicationQuit() {}
    // The references its scene or template must have set (RequiredReferences); none by default.
    virtual void DeclareRequiredReferences(RequiredReferences&) const {}
    // Engine use: whether the component's class overrides the callback.
    bool Overrides(Hook hook) const { return (hooks_ >> static_cast<int>(hook)) & 1u; }

    // Runs the routine up to its first wait now; it then resumes on the frame loop until it
    // ends, is stopped, or its object is deactivated or destroyed. Refused (empty handle,
    // log line) on an inactive or destroyed object.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Registers a method callable by name; its parameters may be of the MethodArg types.
    template <class T, class R, class... P>
    void RegisterMethod(std::string name, R (T::*method)(P...));
    template <class T, class R, class... P>
    void RegisterMethod(std::string name, R (T::*method)(P...) const);
    // A handler that checks the arguments itself and returns whether it accepted them.
    void RegisterMethod(std::string name, std::function<bool(const MethodArgs&)> handler);
    bool HasMethod(std::string_view name) const;
    // Why a call of the name with these arguments would be refused ("has no method registered
    // as ...", or "has ... taking (int), not ()"), or nothing when it would be taken; checks
    // bound calls before they are made. A handler registered as a function checks its arguments only when
    // called, so it counts as taking any.
    std::optional<std::string> RefusalOf(std::string_view name, const MethodArgs& args = {}) const;
    // Calls a registered method now; false (with a log line) for an unknown name, arguments
    // of the wrong number or types, or a destroyed component.
    bool CallMethod(std::string_view name);
    bool CallMethod(std::string_view name, const MethodArgs& args);

    // Delayed calls by name in scaled time; they run in the routine phase of the frame.
    void Invoke(std::string_view methodName, double delay);
    void InvokeRepeating(std::string_view methodName, double delay, double rate);
    void CancelInvoke(std::string_view methodName);
    void CancelInvoke();
    bool IsInvoking(std::string_view methodName) const;
    bool IsInvoking() const;

    // Subscribes to an event with a member function or a callable; the subscription lives
    // as long as this component, and the handler is skipped once it is destroyed.
    template <class... A, class F>
    void Listen(Event<A...>& event, F handler);

protected:
    Component();

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Behaviour;
    friend class ComponentRegistry;
    using Thunk = std::function<bool(Component& self, const MethodArgs& args, std::string_view name)>;
    struct Method {
        Thunk call;
        // Whether the arguments fit the parameters, and the parameters as text; none for a
        // handler that checks them itself.
        bool (*fits)(const MethodArgs& args) = nullptr;
        std::string params;
    };

    template <class T, class... P, class M>
    void RegisterMember(std::string name, M method);
    void AddMethod(std::string name, Method method);
    static void RefuseCall(const Component& self, std::string_view name, const std::string& expected,
                           const MethodArgs& args);
    void RefuseRegistration(std::string_view name) const;

    GameObject* gameObject_;
    bool enabled_ = true;          // only a Behaviour can turn it off
    bool awoken_ = false;          // Awake has run
    bool live_ = false;            // OnEnable has run and OnDisable not since
    bool started_ = false;         // Start has run
    bool startQueued_ = false;     // waits in the start queue
    bool destroyNotified_ = false; // OnDestroy has run
    std::uint8_t hooks_ = 0xFF;    // the Hook bits its class overrides (AddComponent works them out)
    std::uint64_t order_ = 0;      // creation order within the runtime
    std::uint64_t kinds_ = 0;      // the registries whose kind it is of, one bit each
    std::uint64_t listed_ = 0;     // the registries that list it now (or will at their next pass)
    std::map<std::string, Method, std::less<>> methods_;
    std::vector<Subscription> subscriptions_;
};

namespace detail {
// The Hook bits of T: a callback whose name, taken on T, is still Component's own is not
// overridden. A name that cannot be taken there (private, overloaded) counts as overridden.
template <class T>
constexpr std::uint8_t HooksOf() {
    const auto bit = [](Hook hook, bool inherited) {
        return inherited ? std::uint8_t{0} : static_cast<std::uint8_t>(1u << static_cast<int>(hook));
    };
    return bit(Hook::Update, requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }) |
           bit(Hook::LateUpdate, requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; }) |
           bit(Hook::OnAnimatorMove,
               requires { requires std::is_same_v<decltype(&T::OnAnimatorMove), void (Component::*)()>; }) |
           bit(Hook::OnTriggerEnter,
               requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider*)>; }) |
           bit(Hook::OnTriggerStay,
               requires { requires std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider*)>; }) |
           bit(Hook::OnTriggerExit,
               requires { requires std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider*)>; }) |
           bit(Hook::OnApplicationPause,
               requires { requires std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>; }) |
           bit(Hook::FixedUpdate, requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; });
}

template <class T>
concept NotMutableRef = !(std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>);

template <class F>
struct MemberOwner;
template <class T, class R, class... P>
struct MemberOwner<R (T::*)(P...)> {
    using type = T;
};
template <class T, class R, class... P>
struct MemberOwner<R (T::*)(P...) const> {
    using type = T;
};
}

template <class T, class R, class... P>
void Component::RegisterMethod(std::string name, R (T::*method)(P...)) {
    RegisterMember<T, P...>(std::move(name), method);
}

template <class T, class R, class... P>
void Component::RegisterMethod(std::string name, R (T::*method)(P...) const) {
    RegisterMember<T, P...>(std::move(name), method);
}

template <class T, class... P, class M>
void Component::RegisterMember(std::string name, M method) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterMethod takes a method of a component");
    static_assert((kIsMethodArgType<std::decay_t<P>> && ...),
                  "method parameters must be int, bool, float, double, std::string, std::vector<int> or Vector3");
    static_assert((detail::NotMutableRef<P> && ...), "method parameters are taken by value or const reference");
    if (!dynamic_cast<T*>(this)) {
        RefuseRegistration(name);
        return;
    }
    constexpr auto fits = [](const MethodArgs& args) {
        return detail::ArgsMatch<P...>(args, std::index_sequence_for<P...>{});
    };
    Thunk call = [method, fits](Component& self, const MethodArgs& args, std::string_view called) {
        if (!fits(args)) {
            RefuseCall(self, called, detail::DescribeParams<P...>(), args);
            return false;
        }
        detail::ApplyArgs<P...>(
            args, [&](const auto&... a) { (dynamic_cast<T&>(self).*method)(a...); }, std::index_sequence_for<P...>{});
        return true;
    };
    AddMethod(std::move(name), {std::move(call), +fits, detail::DescribeParams<P...>()});
}

template <class... A, class F>
void Component::Listen(Event<A...>& event, F handler) {
    if constexpr (std::is_member_function_pointer_v<F>) {
        using Owner = typename detail::MemberOwner<F>::type;
        Ref<Owner> self(dynamic_cast<Owner*>(this));
        if (!self) {
            RefuseRegistration("event handler");
            return;
        }
        subscriptions_.push_back(event.Subscribe([self, handler](A... args) {
            if (Owner* owner = self.Get()) (owner->*handler)(args...);
        }));
    } else {
        static_assert(std::is_invocable_v<F&, A...>, "the handler must take the event's arguments");
        Ref<Component> self(this);
        subscriptions_.push_back(event.Subscribe([self, handler = std::move(handler)](A... args) mutable {
            if (self) handler(args...);
        }));
    }
}

}

#include "engine/core/GameObject.h"
