/*
 * Fills one reward entry with its text and picture. The horse and accessory setters first run the
 * name through Translated, then hand it to the label as the parameter of a second localised term.
 * A missing label or sprite is skipped silently.
 */
#include "shop/levels/LevelRewardDisplay.h"

#include "core/labels/DynamicLocalizedUILabel.h"

#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/UISprite.h"

namespace QuillmoorGames::Stallwend::MainScene {

std::string LevelRewardDisplay::Translated(std::string_view term) {
    // A term with no translation comes back unchanged, so the player sees the raw term and not a
    // blank.
    return runtime().Single<engine::l10n::Localization>().GetTranslation(term).value_or(std::string(term));
}

void LevelRewardDisplay::SetLabelHorseUnlock(std::string_view horseNameTerm) {
    if (auto* line = label.Get()) line->SetTextFromTerm(HORSE_NAME_PARAM, Translated(horseNameTerm), HORSE_UNLOCKED_TERM);
}

void LevelRewardDisplay::SetAccessoryAvailable(std::string_view accessoryNameTerm) {
    if (auto* line = label.Get())
        line->SetTextFromTerm(ACCESSORY_PARAM, Translated(accessoryNameTerm), PRIZE_AVAILABLE_TERM);
}

void LevelRewardDisplay::SetSpriteTerm(std::string_view term) {
    if (auto* line = label.Get()) line->SetTextFromTerm(term);
}

void LevelRewardDisplay::SetSpriteTerm(std::string_view term, int quantity, std::string_view paramName) {
    // The quantity goes in as the text of the parameter named by paramName, so that name must
    // match the one the term uses.
    if (auto* line = label.Get()) line->SetTextFromTerm(paramName, std::to_string(quantity), term);
}

void LevelRewardDisplay::SetSprite(std::string_view spriteName) {
    if (auto* sprite = spriteImage.Get()) sprite->spriteName = std::string(spriteName);
}

void LevelRewardDisplay::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("label", label).Need("spriteImage", spriteImage).Need("spawnPos3D", spawnPos3D);
}

}
