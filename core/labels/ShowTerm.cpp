/*
 * Switches a label object between a term and raw text, keeping its label and term component in
 * step; a missing label is skipped.
 */
#include "core/labels/ShowTerm.h"

#include "core/labels/MissingTermReport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/l10n/LocalizedTerm.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend {

void ShowTerm(engine::GameObject& labelObject, const std::string& term) {
    labelObject.runtime().Single<MissingTermReport>().Check(term);
    auto* label = labelObject.GetComponent<engine::ui::UILabel>();
    // The bare term goes on first, as the fallback that a translation then replaces.
    if (label) label->SetText(term);
    auto* localized = labelObject.GetComponent<engine::l10n::LocalizedTerm>();
    if (!localized) localized = &labelObject.AddComponent<engine::l10n::LocalizedTerm>();
    localized->SetTerm(term);
}

void ShowText(engine::GameObject& labelObject, const std::string& text) {
    // Cleared before the text is set, so nothing the component writes on the change lands over it.
    if (auto* localized = labelObject.GetComponent<engine::l10n::LocalizedTerm>()) localized->SetTerm("");
    if (auto* label = labelObject.GetComponent<engine::ui::UILabel>()) label->SetText(text);
}

}
