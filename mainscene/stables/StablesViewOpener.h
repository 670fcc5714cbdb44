#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// The main view shell's opening of the stables view, which the stables controller asks for
// after a purchase and for the quests' go actions (found by type when called).
class StablesViewOpener {
public:
    virtual ~StablesViewOpener() = default;
    virtual void ShowStablesView() = 0;
};

}
