/*
 * Event data that holds a list of integers, moved in by the constructor.
 */
#pragma once

#include "core/common/EventArgs.h"

#include <vector>

namespace QuillmoorGames::Stallwend {

struct IntIdArrayEventArgs : EventArgs {
    IntIdArrayEventArgs() = default;
    explicit IntIdArrayEventArgs(std::vector<int> id) : ID(std::move(id)) {}
    std::vector<int> ID;
};

}
