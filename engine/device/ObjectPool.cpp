/*
 * Keeps references to the instances made from each template and tells free from used by their
 * active state alone. Take, Warm and the counts all go through Instances, which first drops
 * destroyed objects. Nothing is moved between lists when an object is taken or returned.
 */
#include "engine/device/ObjectPool.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/device/PoolObject.h"

namespace engine::device {

ObjectPool& ObjectPool::Current() { return Runtime::Current().Single<ObjectPool>(); }

std::vector<Ref<GameObject>>& ObjectPool::Instances(std::string_view templateName) {
    auto it = pools_.find(templateName);
    if (it == pools_.end()) it = pools_.emplace(std::string(templateName), std::vector<Ref<GameObject>>{}).first;
    // Refs to destroyed objects test as empty; removing them here lets the callers use each entry
    // without a check.
    std::erase_if(it->second, [](const Ref<GameObject>& r) { return !r; });
    return it->second;
}

GameObject* ObjectPool::Make(std::string_view templateName) {
    GameObject* made = Object::Instantiate(templateName);
    if (made) Instances(templateName).emplace_back(made);
    return made;
}

bool ObjectPool::Warm(std::string_view templateName, int count) {
    if (!Runtime::Current().GetTemplates().Has(templateName)) {
        Log::Warning("object pool: no template \"" + std::string(templateName) + "\" to warm");
        return false;
    }
    while (FreeCount(templateName) < count) {
        GameObject* made = Make(templateName);
        if (!made) return false;
        // Only inactive instances count as free, so each new one is deactivated before the loop
        // counts again.
        made->SetActive(false);
    }
    return true;
}

GameObject* ObjectPool::Take(std::string_view templateName, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* chosen = nullptr;
    for (const Ref<GameObject>& r : Instances(templateName))
        if (!r->activeSelf()) {
            chosen = r.Get();
            break;
        }
    // Make appends to the vector walked above, so it may run only once that loop is over.
    if (!chosen) chosen = Make(templateName);
    if (!chosen) return nullptr;
    // The parent is set before the pose and the pose before activation, so OnObjectReuse finds the
    // object in its final place. A null parent also counts as a change, so a reused instance does
    // not stay under its last one.
    if (parent != chosen->transform().parent()) chosen->transform().SetParent(parent, true);
    chosen->transform().SetPositionAndRotation(position, rotation);
    chosen->SetActive(true);
    for (PoolObject* p : chosen->GetComponentsInChildren<PoolObject>()) p->OnObjectReuse();
    return chosen;
}

void ObjectPool::Return(GameObject& object) { object.SetActive(false); }

void ObjectPool::ReturnLater(GameObject& object, double delay) {
    Runtime::Current().GetScheduler().DeactivateLater(object, delay);
}

int ObjectPool::FreeCount(std::string_view templateName) {
    int n = 0;
    for (const Ref<GameObject>& r : Instances(templateName))
        if (!r->activeSelf()) ++n;
    return n;
}

int ObjectPool::Count(std::string_view templateName) { return static_cast<int>(Instances(templateName).size()); }

}
