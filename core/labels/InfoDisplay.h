#pragma once

#include <string>

namespace QuillmoorGames::Stallwend {

// Whatever shows the scene's info toasts (the UI framework); found by type.
class InfoDisplay {
public:
    virtual ~InfoDisplay() = default;
    virtual void ShowInfo(const std::string& term) = 0;
};

// Shows the term on the scene's info display, or logs it when the scene has none.
void ShowInfoToast(const std::string& term);

}
