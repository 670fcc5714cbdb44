#pragma once

#include "online/feedback/GamePromoInfo.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine::ui {
class UIGrid;
}

namespace QuillmoorGames {

// The menu's promotion tab: one card per promoted game, in the table's order.
class MoreGamesTab : public engine::Behaviour {
public:
    engine::Ref<engine::ui::UIGrid> gamesGrid;
    std::string gamePromoPrefab = "GamePromoDisplay";

    void InitialiseGamesGrid();
    void SpawnGamePromoPanel(const GamePromoInfo& gameInfo);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
    void Start() override;
};

}
