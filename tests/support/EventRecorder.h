#pragma once

#include "engine/core/Event.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <vector>

namespace test {

// Records every raise of an event: arguments that can be copied are kept by value, others
// (a Scene, say) by address.
template <class... Args>
class EventRecorder {
public:
    template <class T>
    using Stored = std::conditional_t<std::is_copy_constructible_v<std::decay_t<T>>, std::decay_t<T>,
                                      const std::decay_t<T>*>;
    using Call = std::tuple<Stored<Args>...>;

    explicit EventRecorder(engine::Event<Args...>& event)
        : token_(event.Subscribe([this](Args... args) { calls_.emplace_back(Keep<Args>(args)...); })) {}

    std::size_t Count() const { return calls_.size(); }
    const std::vector<Call>& Calls() const { return calls_; }
    const Call& Last() const { return calls_.back(); }

private:
    template <class T, class U>
    static Stored<T> Keep(U& arg) {
        if constexpr (std::is_pointer_v<Stored<T>> && !std::is_pointer_v<std::decay_t<T>>) return &arg;
        else return arg;
    }

    std::vector<Call> calls_;
    engine::Subscription token_;  // last, so that it unsubscribes before the record goes
};

}
