#include "core/labels/LanguageSwitcher.h"

#include "core/sound/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"

#include <algorithm>

namespace {
engine::l10n::Localization& Data() { return engine::Runtime::Current().Single<engine::l10n::Localization>(); }
}

LanguageSwitcher::LanguageSwitcher() {
    RegisterMethod("ChangeLanguageUp", &LanguageSwitcher::ChangeLanguageUp);
    RegisterMethod("ChangeLanguageDown", &LanguageSwitcher::ChangeLanguageDown);
}

void LanguageSwitcher::Start() {
    languages = Data().EnabledLanguageNames();
    auto it = std::find(languages.begin(), languages.end(), Data().CurrentLanguage());
    selectedLanguageIt = it == languages.end() ? -1 : static_cast<int>(it - languages.begin());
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
    auto& data = Data();
    if (const auto* language = data.FindLanguage(languages[selectedLanguageIt]))
        data.SetLanguageAndCode(language->name, language->code);
    engine::Log::Info("Language set to:" + data.CurrentLanguage());
}
