#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <type_traits>

namespace engine {

// Weak handle to an object: reads empty once the object is destroyed (marked), and a
// stale handle to a reused slot fails the generation check. T may be an interface that
// an Object-derived class implements.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Bind(target); }
    Ref(T& target) { Bind(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        if (U* p = other.Get()) Bind(p);
    }

    T* Get() const {
        if (!table_ || !table_->Resolve(index_, generation_)) return nullptr;
        return target_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

private:
    template <class> friend class Ref;
    void Bind(T* target) {
        if (!target) return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
            if (!object) return;
        }
        table_ = object->table_;
        index_ = object->index_;
        generation_ = table_ ? table_->Generation(index_) : 0;
        target_ = target;
    }

    T* target_ = nullptr;
    ObjectTable* table_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

template <class T>
Ref(T*) -> Ref<T>;

}
