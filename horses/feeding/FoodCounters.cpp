/*
 * Shows the food stock and keeps it current. Awake finds the hub, Start takes the food bank from
 * it, subscribes and draws once, and from then on each FoodCountChanged event redraws every row
 * from the bank that raised it.
 */
#include "horses/feeding/FoodCounters.h"

#include "core/common/EventArgs.h"
#include "core/hub/OversightModel.h"
#include "horses/feeding/FoodBank.h"
#include "horses/feeding/FoodPropertyHolder.h"

#include "engine/core/Log.h"

#include "engine/core/RequiredReferences.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <string>

namespace QuillmoorGames::Stallwend {

void FoodCounters::Awake() { oversightModel = FindObjectOfType<OversightModel>(); }

void FoodCounters::Start() {
    OversightModel* hub = oversightModel.Get();
    FoodBank* bank = hub ? hub->Model<FoodBank>() : nullptr;
    if (!bank) {
        engine::Log::Warning("food counters: no hub with a food stock in this scene; nothing to show");
        return;
    }
    Listen(bank->FoodCountChanged, &FoodCounters::UpdateFoodDisplay);
    // The event reports changes only, so without this first draw the labels would keep their scene
    // text until the stock next changed.
    Draw(*bank);
}

void FoodCounters::UpdateFoodDisplay(FoodBank& sender, const EventArgs&) { Draw(sender); }

void FoodCounters::Draw(const FoodBank& bank) {
    // A scene with more labels than foods shows only the foods.
    const std::size_t shown = std::min<std::size_t>(foodCountLabels.size(), FoodPropertyHolder::NumFoodTypes);
    // The labels set the number of rows. Icons may be fewer, and an unset label or icon is skipped
    // without stopping the others.
    for (std::size_t i = 0; i < shown; ++i) {
        const int count = bank.GetAmountOfFoodType(static_cast<FoodType>(i));
        if (auto* label = foodCountLabels[i].Get()) label->SetText(std::to_string(count));
        if (i < foodIcons.size())
            if (auto* icon = foodIcons[i].Get()) icon->color = count <= 0 ? greyOutColour : engine::Color::white;
    }
}

void FoodCounters::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("foodCountLabels", foodCountLabels).Need("foodIcons", foodIcons);
}

}
