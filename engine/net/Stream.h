#pragma once

#include "engine/net/Value.h"

#include <optional>
#include <utility>
#include <vector>

namespace engine::net {

// The state one view's observed components write at the send rate, and the other clients
// read back in the same order.
class Stream {
public:
    explicit Stream(bool writing) : writing_(writing) {}
    Stream(std::vector<Value> values) : writing_(false), values_(std::move(values)) {}

    bool isWriting() const { return writing_; }
    bool isReading() const { return !writing_; }

    template <class T>
    void SendNext(T&& value) {
        values_.emplace_back(std::forward<T>(value));
    }
    // The next value when it is a T. A missing value or one of another kind (a peer that
    // sends something else) reads as absent and is consumed all the same.
    template <class T>
    std::optional<T> ReceiveNext() {
        if (read_ >= values_.size()) return std::nullopt;
        const Value& v = values_[read_++];
        if (const T* t = std::get_if<T>(&v)) return *t;
        return std::nullopt;
    }

    const std::vector<Value>& Values() const { return values_; }

private:
    bool writing_;
    std::vector<Value> values_;
    std::size_t read_ = 0;
};

// A component that a network view observes: it writes its state on the owner's client and
// reads it on the others.
class StreamObserver {
public:
    virtual ~StreamObserver() = default;
    virtual void OnSerializeView(Stream& stream) = 0;

protected:
    StreamObserver() = default;
};

}
