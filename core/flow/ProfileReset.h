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

    // Listens to the boot's wipe, so that its wipe and Run clear the same mirrors.
    explicit ProfileReset(engine::Runtime& runtime);

    // Empties the plain and protected stores, all but what outlives a profile: the ban on
    // typed names, so that no wipe hands a refused player the typed-name button again.
    static void EmptyStores(engine::Runtime& runtime);

    // Empties the stores (EmptyStores) and announces the wipe (the boot's one event):
    // the mirrors registered with DropOnWipe are dropped and Wiped is raised, so that kept
    // objects reload what they mirror.
    void Run();

    // The mirror T (a single instance of the runtime) is dropped on every wipe.
    template <class T>
    void DropOnWipe() {
        droppers[typeid(T)] = [](engine::Runtime& rt) { rt.DropSingle<T>(); };
    }

    engine::Event<> Wiped;

private:
    void DropMirrors();

    engine::Runtime& runtime;
    engine::Subscription cleared;
    std::map<std::type_index, std::function<void(engine::Runtime&)>> droppers;
};

}
