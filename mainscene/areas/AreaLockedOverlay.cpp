/*
 * Writes the texts of one locked-area overlay in a single call; a label that is missing is passed
 * over and the rest are still filled.
 */
#include "mainscene/areas/AreaLockedOverlay.h"

#include "core/labels/DynamicLocalizedUILabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend::MainScene {

void AreaLockedOverlay::SetLabels(const std::string& areaNameTerm, int levelUnlocked, int areaCost,
                                  bool dontDestroyUnlockButton) {
    if (auto* name = areaNameLabel.Get()) name->SetTextFromTerm(areaNameTerm);
    if (auto* level = levelUnlockedLabel.Get()) level->SetText(std::to_string(levelUnlocked));
    if (auto* cost = areaUnlockCostLabel.Get()) cost->SetText(std::to_string(areaCost));
    // The area's name is translated first and goes into the caption as a parameter, so the
    // caption's own term sets where it stands.
    if (auto* caption = unlockCaption.Get())
        caption->SetTextFromTerm(AREA_PARAM, caption->GetTermTranslation(areaNameTerm), UNLOCK_TERM);
    // Only a caller that passes true may go on to use unlockButton.
    if (!dontDestroyUnlockButton)
        if (auto* button = unlockButton.Get()) Destroy(button->gameObject());
}

void AreaLockedOverlay::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("areaNameLabel", areaNameLabel).Need("levelUnlockedLabel", levelUnlockedLabel)
        .Need("unlockButton", unlockButton).Need("areaUnlockCostLabel", areaUnlockCostLabel)
        .Need("unlockCaption", unlockCaption);
}

}
