#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace test {

// One game runtime for a test: in-memory stores, a fixed seed, a fixed frame time of 1/60 s,
// a device clock that moves only with the frames (or when set), and every scene of the game
// registered. The runtime is current for the test's lifetime.
class TestGame {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestGame(std::uint64_t seed = 1);
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    engine::Runtime& runtime() { return runtime_; }

    bool LoadScene(std::string_view name);
    void RunFrames(int frames);
    // The frames due within the span (a whole number of frames of 1/60 s).
    void RunFor(double seconds);

    // The device clock (what the game's clock reads as now).
    void SetClock(std::chrono::system_clock::time_point now);
    std::chrono::system_clock::time_point Clock() const { return now_; }

    // Taps a widget as a player would; false when it cannot be tapped.
    bool Tap(engine::GameObject& object);
    // The first object that has a T, among the loaded scenes.
    template <class T>
    T* Find() const {
        return engine::Object::FindObjectOfType<T>();
    }
    // The text shown by the label on the object at that path ("UI Root/Title"); empty when
    // there is none.
    std::string Label(std::string_view path) const;

private:
    engine::Runtime runtime_;
    engine::Runtime::Scope scope_{runtime_};
    std::chrono::system_clock::time_point now_;
};

}
