#pragma once

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PrefsBackend.h"

#include <string>
#include <vector>

namespace test {

// A store backend that holds what a database would and records every transaction it is given,
// each one whole, as SQLite commits it. A kill at any write of a transaction leaves the
// database as the transactions before it left it; so, from a mark on, the states a kill can
// leave are those after each transaction since the mark (StatesSinceMark).
class TransactionLog final : public engine::prefs::PrefsBackend {
public:
    explicit TransactionLog(engine::prefs::PrefMap held = {}) : held_(std::move(held)), atMark_(held_) {}

    void Put(std::string_view key, const engine::prefs::PrefValue& value) override;
    void Write(const engine::prefs::PrefBatch& batch) override;
    void Save() override {}
    std::string Where() const override { return "a transaction log"; }
    bool Durable() const override { return true; }

    // From here on the transactions are counted anew.
    void Mark();
    const std::vector<engine::prefs::PrefBatch>& SinceMark() const { return sinceMark_; }
    // What the database held at the mark, then after each transaction since: one more state
    // than transactions.
    std::vector<engine::prefs::PrefMap> StatesSinceMark() const;
    const engine::prefs::PrefMap& Held() const { return held_; }

    // The batch applied to the values, as a database applies it.
    static void Apply(engine::prefs::PrefMap& values, const engine::prefs::PrefBatch& batch);

private:
    engine::prefs::PrefMap held_;
    engine::prefs::PrefMap atMark_;
    std::vector<engine::prefs::PrefBatch> sinceMark_;
};

}
