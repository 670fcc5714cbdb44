#pragma once

#include "engine/l10n/Localization.h"

#include <string>
#include <string_view>
#include <vector>

namespace QuillmoorGames::Stallwend {

// The scene's one info toast, as the hub and the core components reach it; the UI framework
// (built on top of the core) implements it.
class InfoToast {
public:
    virtual ~InfoToast() = default;
    virtual void ShowInfo(const std::string& infoTerm) = 0;
    virtual void ShowInfo(const std::vector<engine::l10n::Parameter>& paramValues, std::string_view infoTerm) = 0;
    virtual void ShowInfo(const engine::l10n::Parameter& paramValues, std::string_view infoTerm) = 0;
};

}
