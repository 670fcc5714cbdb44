#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

// Steps through the enabled languages of the localisation data (bound to two buttons).
class LanguageSwitcher : public engine::Behaviour {
public:
    LanguageSwitcher();

    std::vector<std::string> languages;
    int selectedLanguageIt = -1;

    void ChangeLanguageUp();
    void ChangeLanguageDown();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;

private:
    void Apply();
};
