#pragma once

#include "engine/core/Ref.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SubscriptionEntryBase {
    virtual ~SubscriptionEntryBase() = default;
    bool listed = true;     // still in the event's list
    bool tokenAlive = true; // false once the token that owns it is gone
};
}

// Move-only token of one subscription: destroying it unsubscribes. Components keep
// their tokens as members so that their handlers leave with them.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::SubscriptionEntryBase> entry) : entry_(std::move(entry)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            entry_ = std::move(other.entry_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    bool Active() const { return entry_ && entry_->listed; }

    // Unsubscribes. A handler whose token goes away during a raise does not run later
    // in that raise: its holder (and whatever the handler captured) may be gone.
    void Reset() {
        if (entry_) {
            entry_->listed = false;
            entry_->tokenAlive = false;
            entry_.reset();
        }
    }

private:
    template <class...> friend class Event;
    std::shared_ptr<detail::SubscriptionEntryBase> entry_;
};

// Multicast event. Raise calls the handlers in subscription order over a snapshot taken
// when the raise begins: handlers added during a raise wait for the next one, and a
// handler unsubscribed during a raise still runs in it (unless its token is gone).
// The handler list is copied on write: a raise shares it, so raising an event whose
// handlers did not change since the last raise allocates nothing.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(std::move(handler), Ref<Object>());
        Writable().push_back(entry);
        return Subscription(entry);
    }

    // Ties the handler to an object: once the owner is destroyed the handler is skipped
    // and dropped. The subscription lasts as long as the owner; no token to keep.
    void Subscribe(const Object& owner, Handler handler) {
        auto entry = std::make_shared<Entry>(std::move(handler), Ref<Object>(const_cast<Object*>(&owner)));
        entry->owned = true;
        Writable().push_back(std::move(entry));
    }

    // Ends the subscription; the token stays valid but inactive.
    void Unsubscribe(const Subscription& token) {
        if (token.entry_) token.entry_->listed = false;
    }

    void Raise(Args... args) {
        Prune();
        if (!entries_ || entries_->empty()) return;
        const std::shared_ptr<const List> snapshot = entries_;
        for (const auto& entry : *snapshot) {
            if (!entry->tokenAlive) continue;
            if (entry->owned && !entry->owner) continue;
            entry->handler(args...);
        }
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        if (entries_)
            for (const auto& e : *entries_)
                if (e->listed && (!e->owned || e->owner)) ++n;
        return n;
    }

    void Clear() {
        if (!entries_) return;
        for (auto& e : *entries_) e->listed = false;
        entries_.reset();
    }

private:
    struct Entry : detail::SubscriptionEntryBase {
        Entry(Handler h, Ref<Object> o) : handler(std::move(h)), owner(o) {}
        Handler handler;
        Ref<Object> owner;
        bool owned = false;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    static bool Gone(const std::shared_ptr<Entry>& e) { return !e->listed || (e->owned && !e->owner); }

    // The list to change: a copy when a raise in progress still walks the current one.
    List& Writable() {
        if (!entries_) entries_ = std::make_shared<List>();
        else if (entries_.use_count() > 1) entries_ = std::make_shared<List>(*entries_);
        return *entries_;
    }

    void Prune() {
        if (!entries_ || std::none_of(entries_->begin(), entries_->end(), &Gone)) return;
        std::erase_if(Writable(), &Gone);
    }

    std::shared_ptr<List> entries_;
};

}
