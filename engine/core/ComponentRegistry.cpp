#include "engine/core/ComponentRegistry.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <iterator>

namespace engine {

ComponentRegistry::ComponentRegistry(int index, Select select, Membership membership)
    : index_(index), select_(select), membership_(membership) {}

ComponentRegistry::Pass::Pass(ComponentRegistry& r, bool settle) : registry(r) {
    if (settle && registry.passes_ == 0) registry.Settle();
    ++registry.passes_;
}

bool ComponentRegistry::Member(const Component& component) const {
    if (component.IsDestroyed()) return false;
    return membership_ == Membership::Findable || component.live_;
}

bool ComponentRegistry::Visible(const Component& component) const {
    if (!Member(component)) return false;
    return membership_ == Membership::Live || component.gameObject().activeInHierarchy();
}

void ComponentRegistry::Join(Component& component) {
    // Still listed: it left and came back before the list was settled, and keeps its place.
    if ((component.listed_ & Bit()) || component.IsDestroyed()) return;
    void* typed = select_(component);
    if (!typed) return;
    component.listed_ |= Bit();
    joining_.push_back({&component, typed});
}

void ComponentRegistry::Prune() {
    const auto destroyed = [](const Entry& e) { return e.component && e.component->IsDestroyed(); };
    if (passes_ > 0) {
        // A pass is walking the list: its entries keep their places until it is settled.
        for (Entry& e : entries_)
            if (destroyed(e)) e.component = nullptr;
        stale_ = true;
    } else {
        std::erase_if(entries_, destroyed);
    }
    std::erase_if(joining_, destroyed);
}

void* ComponentRegistry::FirstTyped() {
    if (passes_ == 0) Settle();
    const Entry* first = nullptr;
    for (const Entry& e : entries_)
        if (e.component && Visible(*e.component)) {
            first = &e;
            break;
        }
    for (const Entry& e : joining_)
        if (e.component && Visible(*e.component) && (!first || e.component->order_ < first->component->order_))
            first = &e;
    return first ? first->typed : nullptr;
}

void ComponentRegistry::Settle() {
    const auto leaves = [this](const Entry& e) {
        if (e.component && Member(*e.component)) return false;
        if (e.component) e.component->listed_ &= ~Bit();
        return true;
    };
    if (stale_) {
        std::erase_if(entries_, leaves);
        stale_ = false;
    }
    if (joining_.empty()) return;
    std::erase_if(joining_, leaves);
    const auto byCreation = [](const Entry& a, const Entry& b) { return a.component->order_ < b.component->order_; };
    std::sort(joining_.begin(), joining_.end(), byCreation);
    const std::size_t middle = entries_.size();
    entries_.insert(entries_.end(), joining_.begin(), joining_.end());
    joining_.clear();
    // Usually the newest components, which already follow the rest. Older ones (an object
    // active again) are merged in through a list kept for it: an in-place merge would
    // allocate its buffer every time.
    if (middle > 0 && middle < entries_.size() && byCreation(entries_[middle], entries_[middle - 1])) {
        const auto split = entries_.begin() + static_cast<std::ptrdiff_t>(middle);
        merged_.clear();
        std::merge(entries_.begin(), split, split, entries_.end(), std::back_inserter(merged_), byCreation);
        entries_.swap(merged_);
    }
}

}
