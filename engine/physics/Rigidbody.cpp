/*
 * Raises a counter in Physics each time a rigidbody is constructed.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

namespace engine {

Rigidbody::Rigidbody() { ++Runtime::Current().Single<Physics>().bodies_; }

}
