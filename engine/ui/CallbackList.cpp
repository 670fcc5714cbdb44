#include "engine/ui/CallbackList.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine::ui {

int CallbackList::Add(Handler handler) {
    entries_.push_back({nextId_, handler ? std::make_shared<Handler>(std::move(handler)) : nullptr, {}, {}});
    return nextId_++;
}

int CallbackList::Add(Component& target, std::string method) {
    entries_.push_back({nextId_, {}, Ref<Component>(&target), std::move(method)});
    return nextId_++;
}

bool CallbackList::Remove(int id) {
    return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
}

bool CallbackList::Remove(const Component& target, std::string_view method) {
    return std::erase_if(entries_, [&](const Entry& e) { return e.target.Get() == &target && e.method == method; }) > 0;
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
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
        if (e.handler) {
            (*e.handler)();
        } else if (Component* target = e.target.Get()) {
            target->CallMethod(e.method);
        } else {
            Log::Warning("ui: a callback to \"" + e.method + "\" was skipped; its target is gone");
        }
    }
}

}
