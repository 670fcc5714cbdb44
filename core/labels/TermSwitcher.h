#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace engine::l10n {
class LocalizedTerm;
}

// Debugging aid: the space key puts the term "TempTerm" on its object's term component.
class TermSwitcher : public engine::Behaviour {
public:
    void Start() override;

private:
    void OnKeyWentDown(const std::string& key);

    engine::Ref<engine::l10n::LocalizedTerm> localize;
};
