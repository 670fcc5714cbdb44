#pragma once

#include "core/common/EventArgs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace QuillmoorGames::Stallwend {

// The end of a flying icon: its tween's finish calls Destroy, which tells whoever made the
// icon (to credit the bank) and removes it.
class DestroyUIObject : public engine::Behaviour {
public:
    // An amount the icon carries for whoever credits it.
    float value = 0;
    // The plain event signature: the sender and empty event data.
    engine::Event<DestroyUIObject&, const EventArgs&> ObjectDestroyed;

    void Destroy();
};

}
