/*
 * Puts a term's translation on the UILabel of the same object when enabled, when the term is set
 * and when the language changes.
 */
#include "engine/l10n/LocalizedTerm.h"

#include "engine/core/GameObject.h"
#include "engine/l10n/Localization.h"
#include "engine/l10n/LocalizedTermParameters.h"
#include "engine/ui/UILabel.h"

namespace engine::l10n {

void LocalizedTerm::Awake() {
    Listen(Runtime::Current().Single<Localization>().LanguageChanged(), [this] {
        // A disabled one may skip the event because OnEnable translates anyway.
        if (isActiveAndEnabled()) OnLocalize();
    });
}

void LocalizedTerm::OnEnable() { OnLocalize(); }

void LocalizedTerm::SetTerm(std::string term) {
    term_ = std::move(term);
    OnLocalize();
}

void LocalizedTerm::OnLocalize() {
    if (term_.empty()) return;
    const auto* parameters = GetComponent<LocalizedTermParameters>();
    const auto& localization = Runtime::Current().Single<Localization>();
    const auto text = parameters ? localization.Translate(term_, parameters->parameters()) : localization.GetTranslation(term_);
    // An unknown term keeps the old shown_ and label; a known term without texts gives an empty
    // string, which clears both.
    if (!text) return;
    shown_ = *text;
    if (auto* label = GetComponent<ui::UILabel>()) label->SetText(shown_);
}

}
