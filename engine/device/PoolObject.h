#pragma once

#include "engine/core/Behaviour.h"

namespace engine::device {

// Base of objects that the object pool hands out again and again.
class PoolObject : public Behaviour {
public:
    // Called each time the pool hands the object out again, after it is placed and active.
    virtual void OnObjectReuse() {}
    // Back to the pool: the object is deactivated until it is taken again.
    void ReturnToPool();
};

}
