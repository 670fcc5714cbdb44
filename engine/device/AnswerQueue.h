#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine::device {

// The answers of a service that stands in for a remote one (social network, app store).
// An answer is posted when its request is made and runs at the next Deliver(), which the
// frame loop calls once a frame: like a real SDK, no caller gets its answer inside the
// request call, and the order of answers is the order of requests.
class AnswerQueue {
public:
    AnswerQueue() = default;
    AnswerQueue(const AnswerQueue&) = delete;
    AnswerQueue& operator=(const AnswerQueue&) = delete;

    void Post(std::function<void()> answer) { pending_.push_back(std::move(answer)); }

    // Runs the answers posted before this call, in order; answers posted while they run
    // wait for the next Deliver. Stops when an answer destroys the queue's owner (a full
    // reset from a callback). Returns how many ran.
    std::size_t Deliver() {
        std::vector<std::function<void()>> due;
        due.swap(pending_);
        std::weak_ptr<bool> alive = alive_;
        std::size_t ran = 0;
        for (auto& answer : due) {
            if (alive.expired()) break;
            answer();
            ++ran;
        }
        return ran;
    }

    std::size_t PendingCount() const { return pending_.size(); }

private:
    std::vector<std::function<void()>> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}
