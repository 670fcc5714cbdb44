/*
 * Fills the equip grid with tiles for one horse and keeps their tints in step.
 * SpawnUnlockedPrizesForHorse clears the old tiles, fetches the slot's unlocked items and record,
 * and either hides the panel or shows it and builds new tiles. An item put on raises the tile's
 * event, which comes back here and refreshes the whole grid. Start has to run first, as it finds
 * the framework that moves the panel and notes the scroll position restored for each horse.
 */
#include "mainscene/equip/EquipUI.h"

#include "horses/bodies/HorseBody.h"
#include "horses/records/HorseDataManager.h"
#include "horses/records/UnlockedAccessoryHolder.h"
#include "mainscene/equip/EquipItemPanel.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

namespace QuillmoorGames::Stallwend::MainScene {

void EquipUI::Start() {
    if (auto* scroll = equipScrollView.Get()) {
        scrollViewStartPos = scroll->transform().localPosition();
        if (auto* panel = scroll->GetComponent<engine::ui::UIPanel>()) scrollViewStartOffset = panel->clipOffset;
    }
    equipPanels.clear();
    if (auto* grid = equipGrid.Get()) {
        engine::Transform& t = grid->transform();
        // Detaching is what brings the child count down, so the loop ends even if the destroyed
        // object lingers for a while.
        while (t.childCount() > 0) {
            engine::GameObject& child = t.GetChild(0)->gameObject();
            child.transform().SetParent(nullptr);
            engine::Object::Destroy(&child);
        }
    }
    uiFramework = engine::Object::FindObjectOfType<UIFramework>();
}

void EquipUI::Show() {
    if (auto* framework = uiFramework.Get()) framework->MoveIn(gameObject(), UIFramework::standardMoveInDelay);
}

void EquipUI::Hide() {
    if (auto* framework = uiFramework.Get()) framework->MoveOut(gameObject());
}

void EquipUI::SpawnUnlockedPrizesForHorse(int stableID, HorseBody* horse) {
    currentHorseID = stableID;
    currentHorse = horse;
    // Cleared before the checks below, so the last horse's tiles are gone even when the panel is
    // only moved out.
    ClearExistingGridContents();
    const auto unlocked = runtime().Single<UnlockedAccessoryHolder>().GetHorseUnlockedItems(stableID);
    const auto record = runtime().Single<HorseDataManager>().GetHorseData(stableID);
    if (unlocked.empty() || !horse || !record) {
        Hide();
        return;
    }
    Show();
    for (const auto& accessory : unlocked) {
        EquipItemPanel* tile = SpawnEquipItemPanel();
        // A null tile means that the grid, the template or its component is missing, which would
        // be the same for the next item, so the loop stops.
        if (!tile) break;
        tile->SetItem(accessory, horse, record);
        equipPanels.emplace_back(tile);
        tileEvents.push_back(tile->ItemEquipped.Subscribe(
            [this](EquipItemPanel& sender, const IntIdEventArgs& args) { UpdateEquippedItemStates(sender, args); }));
    }
    // The grid is laid out once, after the last tile is in, since new tiles start at its origin.
    if (auto* grid = equipGrid.Get()) grid->Reposition();
    // Both the view's position and its clip offset go back to their start values, so a list
    // scrolled for one horse opens at the top for the next.
    if (auto* scroll = equipScrollView.Get()) {
        scroll->transform().SetLocalPosition(scrollViewStartPos);
        if (auto* panel = scroll->GetComponent<engine::ui::UIPanel>()) panel->clipOffset = scrollViewStartOffset;
    }
}

void EquipUI::ClearExistingGridContents() {
    // Subscriptions and tiles are added in pairs, so both lists are emptied together.
    tileEvents.clear();
    for (const auto& tile : equipPanels) {
        if (!tile) continue;
        engine::GameObject& object = tile->gameObject();
        // Detached first, so that the grid's reposition in this frame sees only the new tiles.
        object.transform().SetParent(nullptr);
        object.SetActive(false);
        engine::Object::Destroy(&object);
    }
    equipPanels.clear();
}

EquipItemPanel* EquipUI::SpawnEquipItemPanel() {
    engine::GameObject* grid = equipGrid ? &equipGrid->gameObject() : nullptr;
    if (!grid) return nullptr;
    engine::GameObject* made = runtime().GetTemplates().Instantiate(equipItemPanelPrefab, &grid->transform());
    if (!made) return nullptr;
    made->transform().SetLocalPosition(engine::Vector3::zero);
    made->transform().SetLocalRotation(engine::Quaternion::identity);
    auto* tile = made->GetComponent<EquipItemPanel>();
    // Without the tile component the copy is of no use and would otherwise stay in the grid as a
    // stray child.
    if (!tile) engine::Object::Destroy(made);
    return tile;
}

void EquipUI::UpdateEquippedItemStates(EquipItemPanel&, const IntIdEventArgs&) {
    // The sender alone is not enough: putting on one item replaces another of its kind, whose tile
    // must lose its tint.
    for (const auto& tile : equipPanels)
        if (tile) tile->UpdateEquippedState();
}

void EquipUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("equipScrollView", equipScrollView).Need("equipGrid", equipGrid)
        .NeedTemplate("equipItemPanelPrefab", equipItemPanelPrefab);
}

}
