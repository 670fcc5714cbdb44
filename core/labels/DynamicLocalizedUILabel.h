#pragma once

#include "engine/core/Behaviour.h"
#include "engine/l10n/Localization.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::l10n {
class LocalizedTerm;
class LocalizedTermParameters;
}
namespace engine::ui {
class UILabel;
}

// A label that shows a localisation term in the current language (translated again on every
// change of language), or raw text, with named parameters. It sits beside the label, the term
// component and the parameter component on one object.
class DynamicLocalizedUILabel : public engine::Behaviour {
public:
    // Shows the term; a text the localisation data has no term for is shown as it is.
    void SetTextFromTerm(std::string_view term);
    // Sets the parameters and shows the term; a missing term leaves the label as it was.
    void SetTextFromTerm(const engine::l10n::Parameter& parameter, std::string_view term);
    void SetTextFromTerm(const std::vector<engine::l10n::Parameter>& parameters, std::string_view term);
    void SetTextFromTerm(std::string_view paramName, std::string_view paramValue, std::string_view term);
    // Raw text; the term component is left alone.
    void SetText(std::string_view text);

    // The term's translation without parameters; an unknown term logs an error and reads empty.
    std::string GetTermTranslation(std::string_view term);
    bool CheckIfTermExists(std::string_view term) const;

    engine::ui::UILabel* UiLabel();
    engine::l10n::LocalizedTerm* Localize();
    engine::l10n::LocalizedTermParameters* LocalizationParamsManager();

    void Awake() override;

private:
    void Initialise();

    engine::Ref<engine::ui::UILabel> uiLabel;
    engine::Ref<engine::l10n::LocalizedTerm> localize;
    engine::Ref<engine::l10n::LocalizedTermParameters> localizationParamsManager;
    bool initialized = false;
};
