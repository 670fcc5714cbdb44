/*
 * Counts each currency label towards the bank's total over several frames. A bank event that
 * arrives while updates are allowed goes to Changed, which moves the counter's target and starts a
 * Count coroutine that redraws the label once a frame. Counts on one counter may overlap, and its
 * running tally lets the last one settle the label. The two counters are told apart by address, so
 * a Counter passed around here must be one of the two members.
 */
#include "core/bars/CurrencyDisplay.h"

#include "core/hub/OversightModel.h"
#include "core/sound/SoundManager.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace QuillmoorGames::Stallwend {

namespace {
void Show(const engine::Ref<engine::ui::UILabel>& label, long long value) {
    if (auto* l = label.Get()) l->SetText(std::to_string(value));
}
}

// The time grows with the relative change and is kept between the two limits: 100 to 150 takes 3 *
// 50 / 100 = 1.5 seconds, while 100 to 110 would take 0.3 and is raised to 0.5. A previous total
// of zero cannot be divided by and gets the longest time. A change of at most one returns exactly
// 0.1, which Count takes as the sign not to tick.
double CurrencyDisplay::CountDuration(int previous, int total) {
    const double d = static_cast<double>(total) - previous;
    if (std::abs(d) <= 1) return 0.1;
    if (previous == 0) return maxLerpTime;
    return std::clamp(std::abs(maxLerpTime * d / previous), static_cast<double>(minLerpTime), static_cast<double>(maxLerpTime));
}

void CurrencyDisplay::Start() {
    oversightModel = engine::Object::FindObjectOfType<OversightModel>();
    horseshoes.label = horseshoeCount;
    gems.label = gemCount;
    auto* hub = oversightModel.Get();
    if (!hub) return;
    Listen(hub->CurrencyBank().HorseshoesChanged, [this](CurrencyBank& bank) {
        if (canUpdateCurrencyDisplay) Changed(horseshoes, bank.HorseshoesTotal());
    });
    Listen(hub->CurrencyBank().GemsChanged, [this](CurrencyBank& bank) {
        if (canUpdateCurrencyDisplay) Changed(gems, bank.GemsTotal());
    });
    UpdateDisplayInstantly();
}

// A coroutine stopped with the object never reaches its own decrement, so the tallies are cleared
// here. Otherwise they would never return to zero and no later count would do the final redraw.
void CurrencyDisplay::OnDisable() {
    horseshoes.running = 0;
    gems.running = 0;
}

// Without a hub the last target stands in for the bank's total.
int CurrencyDisplay::Total(const Counter& counter) const {
    auto* hub = oversightModel.Get();
    if (!hub) return counter.target;
    return &counter == &horseshoes ? hub->CurrencyBank().HorseshoesTotal() : hub->CurrencyBank().GemsTotal();
}

void CurrencyDisplay::UpdateDisplayInstantly() {
    for (Counter* counter : {&horseshoes, &gems}) {
        counter->target = Total(*counter);
        Show(counter->label, counter->target);
    }
}

void CurrencyDisplay::SetCanUpdateCurrencyDisplay(bool value) {
    canUpdateCurrencyDisplay = value;
    if (!value) return;
    Changed(horseshoes, Total(horseshoes));
    Changed(gems, Total(gems));
}

void CurrencyDisplay::Changed(Counter& counter, int total) {
    // The target moves before the count ends, so a second change during a count starts from the
    // first one's goal, not from the number on the label.
    const int from = counter.target;
    counter.target = total;
    StartCoroutine(Count(counter, from, total));
    // What has been counted is no longer new: the bank's previous total follows the count.
    if (auto* hub = oversightModel.Get()) {
        CurrencyBank& bank = hub->CurrencyBank();
        (&counter == &horseshoes ? bank.previousHorseshoeTotal : bank.previousGemsTotal) = total;
    }
}

engine::Routine CurrencyDisplay::Count(Counter& counter, int from, int to) {
    const double duration = CountDuration(from, to);
    const bool ticking = duration > 0.1;
    auto* sound = SoundManager::Instance();
    if (ticking && sound) sound->ToggleCounterLoop(true);
    ++counter.running;
    double elapsed = 0;
    long long shown = from;
    while (shown != to) {
        co_await engine::NextFrame{};
        elapsed += runtime().GetTime().deltaTime();
        const double t = std::min(elapsed / duration, 1.0);
        // Cut towards zero, so 10 to 13 shows 11 at half time. With t capped at 1 the last step
        // gives exactly the goal, which is what ends the loop.
        shown = static_cast<long long>(std::trunc(from + (static_cast<double>(to) - from) * t));
        Show(counter.label, shown);
    }
    --counter.running;
    // The last count to end shows the bank's total, whichever count that is.
    if (counter.running == 0) Show(counter.label, Total(counter));
    // Looked up again because the manager may have gone during the waits.
    if (ticking && (sound = SoundManager::Instance())) sound->ToggleCounterLoop(false);
}

void CurrencyDisplay::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("horseshoeCount", horseshoeCount).Need("gemCount", gemCount);
}

}
