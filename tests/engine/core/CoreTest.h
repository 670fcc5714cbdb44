#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/CallLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::coretest {

constexpr double kFrame = 1.0 / 60.0;

// A runtime with a fixed seed, current for the test, and a shared list for CallLog.
struct World {
    Runtime rt{RuntimeOptions{.seed = 7}};
    Runtime::Scope scope{rt};
    std::shared_ptr<test::CallList> calls = test::MakeCallList();
    GameObject* subject = nullptr;  // what a table case acts on

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kFrame);
    }
    void Note(std::string text) { calls->push_back(std::move(text)); }
    test::CallLog& Logged(GameObject& object, bool frames = false) {
        return object.AddComponent<test::CallLog>(calls, frames);
    }
};

class CoreTest : public ::testing::Test, public World {};

// Writes "sceneLoaded(<scene>):<object>" when a scene has loaded.
class SceneListener : public Behaviour {
public:
    explicit SceneListener(std::shared_ptr<test::CallList> calls) : calls_(std::move(calls)) {}
    void Awake() override { Listen(SceneManager::Current().sceneLoaded, &SceneListener::OnLoaded); }
    void OnLoaded(Scene& scene) { calls_->push_back("sceneLoaded(" + scene.name + "):" + gameObject().name); }

private:
    std::shared_ptr<test::CallList> calls_;
};

}
