#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

// Makes one of each horse model once per process and destroys it at once, so that the
// models' assets are loaded before the first real horse appears; later scenes skip it.
class HorseLoader : public engine::Behaviour {
public:
    // Set on the scene object.
    std::vector<std::string> horsesToLoad;

    // Whether this process has pre-warmed the models already.
    static bool hasLoaded();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    struct Loaded {
        bool done = false;
    };
};
