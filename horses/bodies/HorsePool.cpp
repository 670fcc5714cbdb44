/*
 * On waking, checks the listed template names against the runtime's templates and keeps the known
 * ones for GetHorse to look up. Each name is stored as its own value, so a lookup yields either
 * the same name or nullopt.
 */
#include "horses/bodies/HorsePool.h"

#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Templates.h"
#include "engine/core/KeptInstance.h"

HorsePool* HorsePool::Instance() { return engine::KeptInstance<HorsePool>::Get(); }

std::optional<std::string> HorsePool::GetHorse(std::string_view name) const {
    const auto it = horses.find(name);
    if (it == horses.end()) return std::nullopt;
    return it->second;
}

void HorsePool::Awake() {
    for (const std::string& name : horseTemplates) {
        if (!runtime().GetTemplates().Has(name)) {
            engine::Log::Error("HorsePool: there is no horse template " + name);
            continue;
        }
        // A repeated name leaves the first entry in place and is only logged.
        if (!horses.emplace(name, name).second) {
            engine::Log::Error("HorsePool: the horse template " + name + " is listed twice");
            continue;
        }
        engine::Log::Info(name + " Added to pool...");
    }
    // A pool woken while another is the Instance does not replace it, though its own map is
    // filled.
    if (!Instance()) engine::KeptInstance<HorsePool>::Set(*this);
}

void HorsePool::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("horseTemplates", horseTemplates);
}
