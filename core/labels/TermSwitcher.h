#pragma once

#include "engine/core/Behaviour.h"

namespace engine::l10n {
class LocalizedTerm;
}

// Debugging aid: the space key puts the term "TempTerm" on its object's term component.
class TermSwitcher : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::l10n::LocalizedTerm> localize;
};
