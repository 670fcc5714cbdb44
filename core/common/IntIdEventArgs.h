#pragma once

#include "core/common/EventArgs.h"

namespace QuillmoorGames::Stallwend {

// One integer whose meaning each event fixes: a stable slot, a level, a farm, a quest
// index, a like count or a catalogue id.
struct IntIdEventArgs : EventArgs {
    IntIdEventArgs() = default;
    explicit IntIdEventArgs(int id) : ID(id) {}
    int ID = 0;
};

}
