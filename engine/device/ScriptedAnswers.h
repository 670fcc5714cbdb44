#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace engine::device {

// Outcomes that tests and the front end script for a simulated service: queued answers
// are used one per request, in order; once the queue is empty every request gets the
// default answer.
template <class T>
class ScriptedAnswers {
public:
    explicit ScriptedAnswers(T fallback) : default_(std::move(fallback)) {}

    void Queue(T answer) { queued_.push_back(std::move(answer)); }
    void SetDefault(T answer) { default_ = std::move(answer); }
    const T& Default() const { return default_; }
    std::size_t QueuedCount() const { return queued_.size(); }
    void Clear() { queued_.clear(); }

    T Next() {
        if (queued_.empty()) return default_;
        T answer = std::move(queued_.front());
        queued_.pop_front();
        return answer;
    }

private:
    std::deque<T> queued_;
    T default_;
};

}
