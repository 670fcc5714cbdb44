/*
 * Keeps the values as they stand, a copy from the last mark and the batches written since, and
 * rebuilds the states between by replaying those batches over the copy.
 */
#include "tests/support/TransactionLog.h"

namespace test {

using engine::prefs::PrefBatch;
using engine::prefs::PrefMap;

void TransactionLog::Put(std::string_view key, const engine::prefs::PrefValue& value) {
    PrefBatch one;
    one.set.emplace_back(std::string(key), value);
    Write(one);
}

void TransactionLog::Write(const PrefBatch& batch) {
    if (batch.Empty()) return;
    Apply(held_, batch);
    sinceMark_.push_back(batch);
}

void TransactionLog::Mark() {
    atMark_ = held_;
    sinceMark_.clear();
}

std::vector<PrefMap> TransactionLog::StatesSinceMark() const {
    std::vector<PrefMap> states{atMark_};
    for (const PrefBatch& batch : sinceMark_) {
        states.push_back(states.back());
        Apply(states.back(), batch);
    }
    return states;
}

void TransactionLog::Apply(PrefMap& values, const PrefBatch& batch) {
    // The order matters: a key both removed and set in one batch ends up set, and a wipe spares
    // the batch's own values.
    if (batch.wipe) values.clear();
    for (const auto& key : batch.remove) values.erase(key);
    for (const auto& [key, value] : batch.set) values.insert_or_assign(key, value);
}

}
