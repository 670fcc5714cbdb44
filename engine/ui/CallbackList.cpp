/*
 * Keeps callbacks of three kinds in one list of entries and tells them apart by which fields are
 * filled: a handler, a member function, or else a method name. Ids come from a counter that Clear
 * does not reset, so after Set an id handed out earlier no longer matches anything.
 */
#include "engine/ui/CallbackList.h"

#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine::ui {

int CallbackList::Add(Handler handler) {
    // An empty function is stored as a null pointer, since calling an empty std::function throws.
    // The entry still takes an id and counts in size().
    entries_.push_back({nextId_, handler ? std::make_shared<Handler>(std::move(handler)) : nullptr, {}, {}, {}});
    return nextId_++;
}

int CallbackList::Add(Component& target, std::string method) {
    entries_.push_back({nextId_, {}, Ref<Component>(&target), {}, std::move(method)});
    return nextId_++;
}

int CallbackList::AddMember(Component& target, Member member) {
    entries_.push_back({nextId_, {}, Ref<Component>(&target), std::move(member), {}});
    return nextId_++;
}

bool CallbackList::Remove(int id) {
    return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
}

bool CallbackList::Remove(const Component& target, std::string_view method) {
    // Removes duplicates of the same binding together. Entries bound to a member function have no
    // name and are passed over.
    return std::erase_if(entries_, [&](const Entry& e) {
               return !e.member && e.target.Get() == &target && e.method == method;
           }) > 0;
}

int CallbackList::Set(Handler handler) {
    Clear();
    return Add(std::move(handler));
}

int CallbackList::Set(Component& target, std::string method) {
    Clear();
    return Add(target, std::move(method));
}

void CallbackList::Execute() const {
    // A callback removed during the run is still called this time, and one added waits for the
    // next run.
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
        if (e.handler) {
            (*e.handler)();
        } else if (Component* target = e.target.Get()) {
            if (!e.member) {
                target->CallMethod(e.method);
                continue;
            }
            // As a call by name runs: in the target's runtime, a throw logged, not passed on.
            Runtime::Scope scope(target->runtime());
            Lifecycle::Guard(*target, "a bound call", [&] { e.member(*target); });
        } else {
            Log::Warning("ui: a callback" + (e.method.empty() ? std::string() : " to \"" + e.method + "\"") +
                         " was skipped; its target is gone");
        }
    }
}

std::vector<CallbackList::NamedCall> CallbackList::NamedCalls() const {
    std::vector<NamedCall> calls;
    // An entry made from an empty handler has neither target nor name and is left out; a named
    // call whose target is gone stays, with a null target.
    for (const Entry& e : entries_)
        if (!e.handler && !e.member && (e.target || !e.method.empty())) calls.push_back({e.target.Get(), e.method});
    return calls;
}

}
