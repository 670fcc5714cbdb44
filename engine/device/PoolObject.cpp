/*
 * Frees an object by deactivating it, without calling the pool.
 */
#include "engine/device/PoolObject.h"

#include "engine/core/GameObject.h"

namespace engine::device {

void PoolObject::ReturnToPool() { gameObject().SetActive(false); }

}
