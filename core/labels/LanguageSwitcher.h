#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine::ui {
class UILabel;
}

// Steps through the enabled languages of the localisation data (bound to two buttons); the
// localisation remembers the choice across launches. With one language there is nothing to
// step to, and the arrows stay hidden.
class LanguageSwitcher : public engine::Behaviour {
public:
    // The enabled languages of the localisation data, read when the scene starts.
    std::vector<std::string> languages;
    int selectedLanguageIt = -1;
    // Optional: names the language chosen.
    engine::Ref<engine::ui::UILabel> languageLabel;
    // The two buttons that step; shown only while there is more than one language.
    std::vector<engine::Ref<engine::GameObject>> arrows;

    void ChangeLanguageUp();
    void ChangeLanguageDown();

    void Start() override;

private:
    void Apply();
    void ShowLanguage();
};
