/*
 * Puts text on a label either through a localization term, with optional parameters, or as plain
 * text. The public setters and component getters first run Initialise, so they also work before
 * Awake, and each setter skips components the object lacks. Both term paths report the term to
 * MissingTermReport before they look it up, but they differ for an unknown one: without parameters
 * it is shown literally, with parameters the label keeps its text.
 */
#include "core/labels/DynamicLocalizedUILabel.h"

#include "core/labels/MissingTermReport.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/l10n/LocalizedTerm.h"
#include "engine/l10n/LocalizedTermParameters.h"
#include "engine/ui/UILabel.h"

using engine::l10n::Localization;
using engine::l10n::Parameter;

void DynamicLocalizedUILabel::Awake() { Initialise(); }

void DynamicLocalizedUILabel::Initialise() {
    // The lookup happens once, so a component added to the object afterwards is not picked up.
    if (initialized) return;
    uiLabel = GetComponent<engine::ui::UILabel>();
    localize = GetComponent<engine::l10n::LocalizedTerm>();
    localizationParamsManager = GetComponent<engine::l10n::LocalizedTermParameters>();
    initialized = true;
}

engine::ui::UILabel* DynamicLocalizedUILabel::UiLabel() {
    Initialise();
    return uiLabel.Get();
}

engine::l10n::LocalizedTerm* DynamicLocalizedUILabel::Localize() {
    Initialise();
    return localize.Get();
}

engine::l10n::LocalizedTermParameters* DynamicLocalizedUILabel::LocalizationParamsManager() {
    Initialise();
    return localizationParamsManager.Get();
}

void DynamicLocalizedUILabel::SetTextFromTerm(std::string_view term) {
    Initialise();
    runtime().Single<QuillmoorGames::Stallwend::MissingTermReport>().Check(term);
    if (CheckIfTermExists(term)) {
        if (localize) localize->SetTerm(std::string(term));
        return;
    }
    // Names and other texts that are no term show as they are.
    if (uiLabel) uiLabel->SetText(std::string(term));
}

void DynamicLocalizedUILabel::SetTextFromTerm(const Parameter& parameter, std::string_view term) {
    SetTextFromTerm(std::vector<Parameter>{parameter}, term);
}

void DynamicLocalizedUILabel::SetTextFromTerm(std::string_view paramName, std::string_view paramValue,
                                              std::string_view term) {
    SetTextFromTerm(Parameter{std::string(paramName), std::string(paramValue)}, term);
}

void DynamicLocalizedUILabel::SetTextFromTerm(const std::vector<Parameter>& parameters, std::string_view term) {
    Initialise();
    auto* params = localizationParamsManager.Get();
    // Names not yet present are filled in even when the term turns out to be unknown; values
    // already set are left alone until the term is confirmed.
    if (params)
        for (const auto& p : parameters)
            if (!params->HasParameter(p.name)) params->SetParameterValue(p.name, p.value, false);
    runtime().Single<QuillmoorGames::Stallwend::MissingTermReport>().Check(term);
    if (!CheckIfTermExists(term)) return;
    // Now every value is overwritten, before SetTerm, so the parameters are in place when the term
    // changes. If a name occurs twice in the list, its last value stands.
    if (params)
        for (const auto& p : parameters) params->SetParameterValue(p.name, p.value, false);
    if (localize) localize->SetTerm(std::string(term));
}

void DynamicLocalizedUILabel::SetText(std::string_view text) {
    Initialise();
    if (uiLabel) uiLabel->SetText(std::string(text));
}

// An unknown term is logged as an error and gives an empty string, so callers need no null check.
std::string DynamicLocalizedUILabel::GetTermTranslation(std::string_view term) {
    auto text = runtime().Single<Localization>().GetTranslation(term);
    if (!text) {
        engine::Log::Error("Could not get translation for: '" + std::string(term) +
                           "'. Please create term in the database");
        return {};
    }
    return *text;
}

bool DynamicLocalizedUILabel::CheckIfTermExists(std::string_view term) const {
    return runtime().Single<Localization>().HasTerm(term);
}
