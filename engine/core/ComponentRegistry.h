#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components of one kind (a type or interface, or the components that override a frame
// callback) in creation order, kept up to date by the Lifecycle as components are added,
// enabled, disabled and destroyed, so that an engine step walks only its own components.
// A pass walks the list as it stood when the outermost pass began: a component that joins
// during a pass is visited from the next one, and one that leaves or is destroyed during it
// is skipped. Changes are applied when the next outermost pass begins, so that a frame
// without changes walks the list without allocating.
class ComponentRegistry {
public:
    // Live: enabled on an active object (OnEnable run, OnDisable not since). Findable: what a
    // scene-wide find sees, awake or not, enabled or not, on an active object.
    enum class Membership { Live = 0, Findable = 1 };
    // The component as the kind's type, or nullptr when it is not of the kind.
    using Select = void* (*)(Component&);

    ComponentRegistry(int index, Select select, Membership membership);
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Calls visit(T&) for every member, in creation order, over the list of this pass.
    template <class T, class F>
    void ForEach(F&& visit) {
        Walk<T>(visit, true);
    }
    // The same over the list as the last pass that settled it left it: the late-update pass
    // walks whoever was there when the frame's update pass began.
    template <class T, class F>
    void ForEachUnsettled(F&& visit) {
        Walk<T>(visit, false);
    }
    // The earliest-made member as the kind's type, or nullptr: a scene-wide find without a
    // walk over every component. Inside a pass it also sees those that joined during it.
    template <class T>
    T* First() {
        return static_cast<T*>(FirstTyped());
    }

private:
    friend class Lifecycle;
    struct Entry {
        Component* component;
        void* typed;
    };
    struct Pass {
        ComponentRegistry& registry;
        Pass(ComponentRegistry& r, bool settle);
        ~Pass() { --registry.passes_; }
    };

    template <class T, class F>
    void Walk(F& visit, bool settle) {
        const Pass pass(*this, settle);
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Entry entry = entries_[i];
            if (entry.component && Visible(*entry.component)) visit(*static_cast<T*>(entry.typed));
        }
    }

    std::uint64_t Bit() const { return std::uint64_t{1} << index_; }
    bool Member(const Component& component) const;
    // Member, and on an active object.
    bool Visible(const Component& component) const;
    // The Lifecycle's side: a component of the kind became a member, or may have stopped being one.
    void Join(Component& component);
    void Leave() { stale_ = true; }
    // Drops destroyed components before they are freed.
    void Prune();
    void Settle();
    void* FirstTyped();

    int index_;
    Select select_;
    Membership membership_;
    std::vector<Entry> entries_;
    std::vector<Entry> joining_;  // joined since the list was last settled
    std::vector<Entry> merged_;   // where Settle merges older joiners in, kept for its storage
    int passes_ = 0;
    bool stale_ = false;          // someone may have left
};

}
