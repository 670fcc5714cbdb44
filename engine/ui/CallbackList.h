#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

// An ordered list of callbacks, as buttons, inputs and tweens keep them: plain handlers, a
// target component and a member function of it (checked by the compiler), or a target and the
// name of a method it registered (for the calls that go by name). Execute runs them in the
// order added, over a copy taken first, so a callback may change the list; one whose target is
// gone is skipped.
class CallbackList {
public:
    using Handler = std::function<void()>;

    // A call bound by method name, as a check before any tap sees it; target is null once the
    // target is gone.
    struct NamedCall {
        Component* target;
        std::string method;
    };

    // Each Add returns an id for Remove.
    int Add(Handler handler);
    template <class T, class C, class R>
        requires std::derived_from<T, C> && std::derived_from<T, Component>
    int Add(T& target, R (C::*method)());
    int Add(Component& target, std::string method);
    bool Remove(int id);
    bool Remove(const Component& target, std::string_view method);
    // Replaces every callback with this one.
    int Set(Handler handler);
    template <class T, class C, class R>
        requires std::derived_from<T, C> && std::derived_from<T, Component>
    int Set(T& target, R (C::*method)());
    int Set(Component& target, std::string method);
    void Clear() { entries_.clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Execute() const;
    // The calls bound by method name, in the order added.
    std::vector<NamedCall> NamedCalls() const;

private:
    using Member = std::function<void(Component&)>;
    struct Entry {
        int id;
        // Shared, so that the snapshot a run walks calls the very handler in the list (a
        // handler that keeps state keeps it across runs).
        std::shared_ptr<Handler> handler;
        Ref<Component> target;
        // A member function of the target, or else the name of a method it registered.
        Member member;
        std::string method;
    };
    int AddMember(Component& target, Member member);

    std::vector<Entry> entries_;
    int nextId_ = 1;
};

template <class T, class C, class R>
    requires std::derived_from<T, C> && std::derived_from<T, Component>
int CallbackList::Add(T& target, R (C::*method)()) {
    return AddMember(target, [method](Component& self) { (dynamic_cast<T&>(self).*method)(); });
}

template <class T, class C, class R>
    requires std::derived_from<T, C> && std::derived_from<T, Component>
int CallbackList::Set(T& target, R (C::*method)()) {
    Clear();
    return Add(target, method);
}

}
