#pragma once

#include <functional>
#include <string>

namespace QuillmoorGames::Stallwend {

class UIFramework;

// A notice the game gives by itself (the idle limit took the player offline, and the like): a
// dialog of a header, a body and an Ok, which waits its turn with the other windows that open by
// themselves. Its Ok and its close alike end it; then told runs, so that what it tells is marked
// as told only once the player has seen it.
struct NoticeDialog {
    std::string headerTerm;
    std::string bodyTerm;
    std::string okTerm;

    // The name is the notice's place in the line: a second one of that name replaces the first.
    void ShowWhenFree(std::string name, UIFramework& framework, std::function<void()> told) const;
    // The dialog at once; false when the framework cannot make it.
    bool Show(UIFramework& framework, std::function<void()> told) const;
};

}
