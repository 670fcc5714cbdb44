#pragma once

#include "engine/core/Behaviour.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The calls written by CallLog components, shared so that it outlives them (a runtime's
// teardown still calls OnDisable and OnDestroy).
using CallList = std::vector<std::string>;

inline std::shared_ptr<CallList> MakeCallList() { return std::make_shared<CallList>(); }

// A behaviour that writes each lifecycle callback it gets as "Callback:ObjectName" into a
// shared list, so that order-of-calls tests compare one list. Update and LateUpdate are
// written only when frames is true. A test can act inside a callback through on["Update"].
class CallLog : public engine::Behaviour {
public:
    explicit CallLog(std::shared_ptr<CallList> calls, bool frames = false)
        : calls_(std::move(calls)), frames_(frames) {}

    std::map<std::string, std::function<void()>> on;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        if (frames_) Record("Update");
        else Act("Update");
    }
    void LateUpdate() override {
        if (frames_) Record("LateUpdate");
        else Act("LateUpdate");
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)"); }
    void OnApplicationQuit() override { Record("OnApplicationQuit"); }

private:
    void Record(const std::string& callback) {
        calls_->push_back(callback + ":" + gameObject().name);
        Act(callback);
    }
    void Act(const std::string& callback) {
        auto hook = on.find(callback);
        if (hook != on.end()) {
            // A copy: the hook may destroy this component or replace its own entry.
            const std::function<void()> action = hook->second;
            action();
        }
    }

    std::shared_ptr<CallList> calls_;
    bool frames_;
};

}
