/*
 * Instantiates and destroys each listed template on the first wake, then sets the flag that
 * hasLoaded reports.
 */
#include "horses/bodies/HorseLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"

bool HorseLoader::hasLoaded() { return engine::Runtime::Current().Single<Loaded>().done; }

void HorseLoader::Awake() {
    Loaded& loaded = runtime().Single<Loaded>();
    if (loaded.done) return;
    for (const std::string& name : horsesToLoad)
        if (engine::GameObject* horse = runtime().GetTemplates().Instantiate(name)) Destroy(*horse);
    // Set after the loop even if a name yielded no object, so that name is not retried.
    loaded.done = true;
}

void HorseLoader::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("horsesToLoad", horsesToLoad);
}
