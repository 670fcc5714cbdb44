#pragma once

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Layers;
class Lifecycle;
class Random;
class SceneManager;
class Scheduler;
class Templates;
class Time;

namespace prefs {
class ArrayStore;
class PlainStore;
class ProtectedStore;
class Stores;
}

struct RuntimeOptions {
    // The random seed; without one the clock picks it.
    std::optional<std::uint64_t> seed;
    // The stores; without them the runtime keeps memory-only stores of its own.
    std::shared_ptr<prefs::Stores> stores = nullptr;
};

// The parts of a frame, in the order Runtime::Step runs them. Other modules hook into a
// phase with Runtime::OnPhase.
enum class FramePhase {
    Input = 0,       // touches, keys, pause and resume
    Network = 1,     // incoming realtime messages
    Physics = 2,     // trigger enter, stay and exit: once per fixed step, after its FixedUpdates
    // Navigation agents step before Update, so that an Update reads this frame's agent step
    // as next position minus object position and OnAnimatorMove then places the object.
    Navigation = 3,
    Start = 4,       // after Start of the components created or enabled since the last frame
    Update = 5,      // after every Update
    Routines = 6,    // after routines and delayed calls
    Animation = 7,   // animators, their state callbacks and events, OnAnimatorMove
    LateUpdate = 8,  // after every LateUpdate
    EndOfFrame = 9,  // after the end-of-frame waits (screen capture), before deferred destroys
};

// One running game: its objects, scenes, clocks, random source, stores, services and its
// process-wide single instances. Several can live in one process; the one whose frame,
// load or callback is running is Current().
class Runtime {
public:
    Runtime();
    explicit Runtime(RuntimeOptions options);
    // Unloads every scene (OnDisable and OnDestroy for every object), frees the objects,
    // stops what is left of routines and timers, then drops the single instances.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime whose entry point is running; throws std::logic_error when none is.
    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // Makes a runtime current for the scope's lifetime (entry points and tests).
    class Scope {
    public:
        explicit Scope(Runtime& runtime);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Runtime* previous_;
    };

    ObjectTable& Objects() { return objects_; }
    LogRecord& Logs() { return logs_; }

    // One frame of dt seconds (the caller chooses: tests a fixed 1/60, the app the wall
    // clock capped at 0.1): input, network delivery, physics triggers, navigation, Start,
    // Update, routines and delayed calls, animation, LateUpdate, then the end of the frame:
    // end-of-frame waits, deferred destroys, activation of a finished async load. What the
    // frame changed in the stores is then written as one transaction, and after it the
    // stores' last good copy takes a step.
    void Step(double dt);
    // Runs hook in every frame at that phase, in the order hooks were added, for as long
    // as the returned token lives.
    Subscription OnPhase(FramePhase phase, std::function<void()> hook);
    // The application was paused or resumed: OnApplicationPause for the awake components
    // of active objects, in creation order.
    void SendApplicationPause(bool paused);
    // The game ends: OnApplicationQuit for the awake components of active objects, in creation
    // order, then the stores write what waits and finish their last good copy. Only the
    // first call of a runtime is passed on.
    void SendApplicationQuit();
    bool applicationQuit() const { return quitSent_; }

    Time& GetTime() { return *time_; }
    Random& GetRandom() { return *random_; }
    SceneManager& GetSceneManager() { return *sceneManager_; }
    Templates& GetTemplates() { return *templates_; }
    Layers& GetLayers() { return *layers_; }
    // The three stores: plain, array (kept in the plain one) and protected.
    prefs::Stores& GetStores() { return *stores_; }
    prefs::PlainStore& GetPrefs();
    prefs::ArrayStore& GetArrayPrefs();
    prefs::ProtectedStore& GetProtectedPrefs();
    // Engine-internal parts: when callbacks run, and the routines and timers.
    Lifecycle& GetLifecycle() { return *lifecycle_; }
    Scheduler& GetScheduler() { return *scheduler_; }
    // The seed the random source started from.
    std::uint64_t seed() const { return seed_; }

    // The frame rate the game asks for, in frames a second; 0 (the default) asks for none.
    // A real-time driver paces its frames by it; a scripted one steps as fast as it computes.
    int TargetFrameRate() const { return targetFrameRate_; }
    // A value of 0 or less clears the request.
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : 0; }

    // Process-wide single instance of T, made on first use (T() or T(Runtime&)).
    template <class T>
    T& Single() {
        if (void* known = Known(typeid(T))) return *static_cast<T*>(known);
        auto it = singles_.find(typeid(T));
        if (it != singles_.end()) return *static_cast<T*>(Remember(typeid(T), it->second.get()));
        Scope scope(*this);
        std::shared_ptr<void> made;
        if constexpr (std::is_constructible_v<T, Runtime&>)
            made = std::make_shared<T>(*this);
        else
            made = std::make_shared<T>();
        T* raw = static_cast<T*>(made.get());
        singles_.emplace(typeid(T), std::move(made));
        singleOrder_.push_back(typeid(T));
        return *static_cast<T*>(Remember(typeid(T), raw));
    }
    template <class T>
    T* FindSingle() {
        if (void* known = Known(typeid(T))) return static_cast<T*>(known);
        auto it = singles_.find(typeid(T));
        return it == singles_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    void DropSingle() {
        ForgetKnownSingles();
        singles_.erase(typeid(T));
        ForgetKnownSingles();
        std::erase(singleOrder_, std::type_index(typeid(T)));
    }
    // A full reset: every process-wide instance is dropped, newest first.
    void DropSingles();

private:
    void RunFrame(double dt);
    void RunPhase(FramePhase phase);
    // Single instances by the address of their type's type_info: game code asks for some every
    // frame, and a type_index lookup hashes the type's name each time. The newest lookups sit
    // in a small table indexed by that address; a type seen through another type_info object
    // falls back to the lookup by name.
    struct KnownSingle {
        const std::type_info* type = nullptr;
        void* single = nullptr;
    };
    static std::size_t KnownSlot(const std::type_info& type) {
        return (reinterpret_cast<std::uintptr_t>(&type) >> 4) % std::tuple_size_v<decltype(recentSingles_)>;
    }
    void* Known(const std::type_info& type) {
        KnownSingle& recent = recentSingles_[KnownSlot(type)];
        if (recent.type == &type) return recent.single;
        const auto it = knownSingles_.find(&type);
        if (it == knownSingles_.end()) return nullptr;
        recent = {&type, it->second};
        return it->second;
    }
    void* Remember(const std::type_info& type, void* single) {
        knownSingles_.emplace(&type, single);
        recentSingles_[KnownSlot(type)] = {&type, single};
        return single;
    }
    void ForgetKnownSingles() {
        knownSingles_.clear();
        recentSingles_.fill({});
    }

    // The object table is declared first so that it outlives every object.
    ObjectTable objects_;
    LogRecord logs_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> singles_;
    std::unordered_map<const std::type_info*, void*> knownSingles_;
    std::array<KnownSingle, 64> recentSingles_{};
    std::vector<std::type_index> singleOrder_;
    std::uint64_t seed_ = 0;
    int targetFrameRate_ = 0;
    std::shared_ptr<prefs::Stores> stores_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Layers> layers_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Lifecycle> lifecycle_;
    bool quitSent_ = false;
    std::unique_ptr<Templates> templates_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::array<Event<>, 10> phases_;
    bool inFrame_ = false;
};

}
