#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class UILabel;
}

namespace QuillmoorGames::Stallwend {

class OversightModel;

// The horseshoe and gem counters: each bank change counts the label from the total the
// counter last counted to up (or down) to the bank's total, with the ticking loop for
// changes of more than one, and sets the bank's previous total to the total it counts to.
// However overlapping counts end, the label comes to rest on the bank's current total.
class CurrencyDisplay : public engine::Behaviour {
public:
    static constexpr float minLerpTime = 0.5f;
    static constexpr float maxLerpTime = 3.0f;

    engine::Ref<engine::ui::UILabel> horseshoeCount;
    engine::Ref<engine::ui::UILabel> gemCount;

    bool CanUpdateCurrencyDisplay() const { return canUpdateCurrencyDisplay; }
    // Reopening plays both counters from what they last showed to the banks' totals.
    void SetCanUpdateCurrencyDisplay(bool value);
    void UpdateDisplayInstantly();

    // How long a count from previous to total takes.
    static double CountDuration(int previous, int total);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;
    // Counts stop with the object; the counters then start afresh.
    void OnDisable() override;

private:
    struct Counter {
        engine::Ref<engine::ui::UILabel> label;
        int target = 0;  // the total this counter last counted to
        int running = 0; // counts under way
    };
    void Changed(Counter& counter, int total);
    engine::Routine Count(Counter& counter, int from, int to);
    int Total(const Counter& counter) const;

    engine::Ref<OversightModel> oversightModel;
    bool canUpdateCurrencyDisplay = true;
    Counter horseshoes;
    Counter gems;
};

}
