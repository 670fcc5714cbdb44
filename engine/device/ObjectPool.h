#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::device {

// Instances of object templates kept for reuse, by template name. A pooled instance is free
// while it is inactive; taking one activates it where it is wanted and calls OnObjectReuse
// on its PoolObject components. Instances destroyed elsewhere (a scene unload) drop out.
class ObjectPool {
public:
    static ObjectPool& Current();

    // Makes instances until count are free; false for an unknown template.
    bool Warm(std::string_view templateName, int count);
    // A free instance, or a new one when none is free; nullptr for an unknown template.
    GameObject* Take(std::string_view templateName, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    // Deactivates the object, making it free again.
    void Return(GameObject& object);
    // The same after a delay in scaled seconds, as a delayed Destroy would take it.
    void ReturnLater(GameObject& object, double delay);

    int FreeCount(std::string_view templateName);
    int Count(std::string_view templateName);

private:
    std::vector<Ref<GameObject>>& Instances(std::string_view templateName);
    GameObject* Make(std::string_view templateName);

    std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> pools_;
};

}
