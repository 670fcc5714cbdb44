#pragma once

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

#include <functional>
#include <map>
#include <typeindex>


namespace QuillmoorGames::Stallwend {

// The one full wipe of the profile: both the boot's wipe of a half-done intro or tutorial
// and the hub's reset go through it, so that nothing of the wiped profile survives in a
// process-wide mirror of the stores. Reach it as rt.Single<ProfileReset>().
class ProfileReset {
public:
    static constexpr const char* TUTORIAL_ENABLED_KEY = "tutorialEnabled";

    explicit ProfileReset(engine::Runtime& runtime) : runtime_(runtime) {}

    // Empties the plain and protected stores, drops the process-wide mirrors registered
    // with DropOnWipe, raises Wiped (so that kept objects reload what they mirror), then
    // turns the tutorial on again.
    void Run();

    // The mirror T (a single instance of the runtime) is dropped on every wipe.
    template <class T>
    void DropOnWipe() {
        droppers_[typeid(T)] = [](engine::Runtime& rt) { rt.DropSingle<T>(); };
    }

    engine::Event<> Wiped;

private:
    engine::Runtime& runtime_;
    std::map<std::type_index, std::function<void(engine::Runtime&)>> droppers_;
};

}
