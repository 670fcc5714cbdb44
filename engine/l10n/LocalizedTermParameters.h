#pragma once

#include "engine/core/Behaviour.h"
#include "engine/l10n/Localization.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::l10n {

// The named values that the term on the same object fills into its translation.
class LocalizedTermParameters : public Behaviour {
public:
    const std::vector<Parameter>& parameters() const { return parameters_; }
    // Sets (or adds) the value; with localize the term on the object translates again.
    void SetParameterValue(std::string_view name, std::string value, bool localize = true);
    // The value, or empty when the name is not among the parameters.
    std::string GetParameterValue(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

private:
    std::vector<Parameter> parameters_;
};

}
