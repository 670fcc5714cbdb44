#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

// Quits the application when the back key (Escape) goes down.
class QuitOnEscapeOrBack : public engine::Behaviour {
public:
    void Update() override;
};

}
