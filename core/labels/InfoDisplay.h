#pragma once

#include "engine/l10n/Localization.h"

#include <string>
#include <string_view>
#include <vector>

namespace QuillmoorGames::Stallwend {

// Whatever shows the scene's info toasts (the UI framework); found by type.
class InfoDisplay {
public:
    virtual ~InfoDisplay() = default;
    // Shown on the frame after the tap it answers, so the tap is seen to be answered.
    virtual void ShowInfo(const std::vector<engine::l10n::Parameter>& parameters, std::string_view term) = 0;
    // Takes the toast down at once.
    virtual void DropInfo() = 0;
};

// Shows the term at once on the scene's info display, or logs it when the scene has none.
void ShowInfoToast(const std::string& term, const std::vector<engine::l10n::Parameter>& parameters = {});

// Takes the scene's toast down at once: the refusal of a typed text, once the player types anew
// or the text is taken, no longer answers what is on the screen.
void DropInfoToast();

// The refusal of a typed name that the forgiven list catches: the character it may not hold and
// what a name may hold, or, for a refused longer string, that the name is not allowed.
void ShowForgivenRefusal(std::string_view name);

}
