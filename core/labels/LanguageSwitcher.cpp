/*
 * Holds the enabled language names and an index into them. Each press moves the index with
 * wrap-around, hands that language to the localisation data and shows the one the data then
 * reports as current. Start has to fill the list first: on an empty list a press only plays its
 * sound.
 */
#include "core/labels/LanguageSwitcher.h"

#include "core/sound/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/UILabel.h"

#include <algorithm>

void LanguageSwitcher::Start() {
    auto& data = runtime().Single<engine::l10n::Localization>();
    languages = data.EnabledLanguageNames();
    auto it = std::find(languages.begin(), languages.end(), data.CurrentLanguage());
    // With -1, up goes to index 0, while down goes to -2 and wraps to the last language.
    selectedLanguageIt = it == languages.end() ? -1 : static_cast<int>(it - languages.begin());
    for (const auto& arrow : arrows)
        if (arrow) arrow->SetActive(languages.size() > 1);
    ShowLanguage();
}

void LanguageSwitcher::ChangeLanguageUp() {
    if (auto* sound = QuillmoorGames::Stallwend::SoundManager::Instance()) sound->PlayForwardButton();
    if (languages.empty()) return;
    ++selectedLanguageIt;
    if (selectedLanguageIt >= static_cast<int>(languages.size())) selectedLanguageIt = 0;
    Apply();
}

void LanguageSwitcher::ChangeLanguageDown() {
    if (auto* sound = QuillmoorGames::Stallwend::SoundManager::Instance()) sound->PlayForwardButton();
    if (languages.empty()) return;
    --selectedLanguageIt;
    if (selectedLanguageIt < 0) selectedLanguageIt = static_cast<int>(languages.size()) - 1;
    Apply();
}

void LanguageSwitcher::Apply() {
    auto& data = runtime().Single<engine::l10n::Localization>();
    // The list holds names only, so the code that goes with the name is taken from the data's own
    // record.
    if (const auto* language = data.FindLanguage(languages[selectedLanguageIt]))
        data.SetLanguageAndCode(language->name, language->code);
    engine::Log::Info("Language set to:" + data.CurrentLanguage());
    ShowLanguage();
}

void LanguageSwitcher::ShowLanguage() {
    if (auto* label = languageLabel.Get()) label->SetText(runtime().Single<engine::l10n::Localization>().CurrentLanguage());
}
