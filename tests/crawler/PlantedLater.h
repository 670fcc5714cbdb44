#pragma once

#include <engine/core/Behaviour.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>

#include <functional>
#include <string>
#include <utility>

namespace crawler {

// A test's plant that acts later: runs the act once, that long after it is made (unscaled
// seconds), from an object of its own that nothing else shows or hides.
class PlantedLater : public engine::Behaviour {
public:
    double at = 0;
    std::function<void()> act;

    static void After(const std::string& name, double seconds, std::function<void()> act) {
        auto& later = engine::GameObject::Create(name).AddComponent<PlantedLater>();
        later.at = engine::Time::Current().unscaledTime() + seconds;
        later.act = std::move(act);
    }

    void Update() override {
        if (!act || engine::Time::Current().unscaledTime() < at) return;
        auto now = std::move(act);
        act = nullptr;
        now();
    }
};

}
