#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

// Marks a panel item whose own children are shown and hidden as items too.
class DigDeeper : public engine::Behaviour {};

}
