/*
 * Keeps named values in the order they were first set and can have the object's LocalizedTerm
 * translate again after a change.
 */
#include "engine/l10n/LocalizedTermParameters.h"

#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizedTerm.h"

#include <algorithm>

namespace engine::l10n {

void LocalizedTermParameters::SetParameterValue(std::string_view name, std::string value, bool localize) {
    auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](const Parameter& p) { return p.name == name; });
    if (it != parameters_.end()) it->value = std::move(value);
    else parameters_.push_back({std::string(name), std::move(value)});
    // Passing false for all but the last of several values translates once instead of each time.
    if (!localize) return;
    if (auto* term = GetComponent<LocalizedTerm>()) term->OnLocalize();
}

std::string LocalizedTermParameters::GetParameterValue(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return p.value;
    return {};
}

// Tells a parameter set to an empty value from one never set; GetParameterValue returns the same
// for both.
bool LocalizedTermParameters::HasParameter(std::string_view name) const {
    return std::any_of(parameters_.begin(), parameters_.end(), [&](const Parameter& p) { return p.name == name; });
}

}
