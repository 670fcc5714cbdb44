#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace engine::ui {

// An ordered list of callbacks, as buttons, inputs and tweens keep them: plain handlers,
// or a target component and the name of a method it registered (so that scene builders can
// wire them by name). Execute runs them in the order added, over a copy taken first, so a
// callback may change the list; one whose target is gone is skipped.
class CallbackList {
public:
    using Handler = std::function<void()>;

    // Each Add returns an id for Remove.
    int Add(Handler handler);
    int Add(Component& target, std::string method);
    bool Remove(int id);
    bool Remove(const Component& target, std::string_view method);
    // Replaces every callback with this one.
    int Set(Handler handler);
    int Set(Component& target, std::string method);
    void Clear() { entries_.clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Execute() const;

private:
    struct Entry {
        int id;
        // Shared, so that the snapshot a run walks calls the very handler in the list (a
        // handler that keeps state keeps it across runs).
        std::shared_ptr<Handler> handler;
        Ref<Component> target;
        std::string method;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}
