#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// A component that can be switched off: a disabled behaviour gets no OnEnable, Start, Update
// or LateUpdate; its routines and delayed calls carry on (stop them in OnDisable if needed).
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    // Runs OnEnable or OnDisable at once when the object is active.
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy, with OnEnable run.
    bool isActiveAndEnabled() const { return live_; }
};

}
