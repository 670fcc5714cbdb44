/*
 * Rebuilds the promotion grid from MoreGamesData: old cards are removed, one card is made and
 * filled per game, and the grid is laid out once at the end.
 */
#include "online/feedback/MoreGamesTab.h"

#include "online/feedback/GamePromoDisplay.h"
#include "online/feedback/MoreGamesData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIGrid.h"

namespace QuillmoorGames {

void MoreGamesTab::Start() { InitialiseGamesGrid(); }

void MoreGamesTab::InitialiseGamesGrid() {
    auto* grid = gamesGrid.Get();
    if (!grid) return;
    auto& parent = grid->transform();
    // Counting down keeps the remaining indices valid even if Destroy takes a child out of the
    // parent at once.
    for (int i = parent.childCount() - 1; i >= 0; --i) Destroy(parent.GetChild(i)->gameObject());
    // Empties the parent right away, so Reposition does not lay out old cards that are still
    // waiting to be destroyed.
    parent.DetachChildren();
    for (const auto& game : MoreGamesData::Games()) SpawnGamePromoPanel(game);
    grid->Reposition();
}

void MoreGamesTab::SpawnGamePromoPanel(const GamePromoInfo& gameInfo) {
    auto* grid = gamesGrid.Get();
    engine::GameObject* card = grid ? Instantiate(gamePromoPrefab, &grid->transform()) : nullptr;
    auto* display = card ? card->GetComponent<GamePromoDisplay>() : nullptr;
    // Also reached when the grid is missing or the template could not be made.
    if (!display) {
        engine::Log::Error("promotion: the card template \"" + gamePromoPrefab + "\" has no GamePromoDisplay");
        return;
    }
    display->SetGameDetails(gameInfo);
}

void MoreGamesTab::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("gamesGrid", gamesGrid).NeedTemplate("gamePromoPrefab", gamePromoPrefab);
}

}
