#pragma once

#include "engine/core/Behaviour.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The horse model templates by name, for looking one up. The first pool of a scene is the
// Instance; a later one registers only when that one is gone.
class HorsePool : public engine::Behaviour {
public:
    static HorsePool* Instance();

    // The model templates to hold, set on the scene object.
    std::vector<std::string> horseTemplates;

    // The template of that name, when the pool holds it.
    std::optional<std::string> GetHorse(std::string_view name) const;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    std::map<std::string, std::string, std::less<>> horses;
};
