#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace QuillmoorGames::Stallwend {

// Hides its objects from players not recorded as 13 or over.
class Under13ContentHider : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objectsToDeactivate;

    void Start() override;
};

}
