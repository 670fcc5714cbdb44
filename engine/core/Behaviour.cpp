/*
 * Passes a behaviour's enable switch to its runtime's Lifecycle to carry out.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"

namespace engine {

void Behaviour::SetEnabled(bool value) { runtime().GetLifecycle().SetEnabled(*this, value); }

}
