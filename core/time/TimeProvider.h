#pragma once

#include "engine/text/DateTime.h"

#include <memory>

namespace QuillmoorGames {

// The one clock every stored timer reads. One provider is installed per game process
// (it lives in the runtime's registry and survives scene changes); by default it is the
// device clock that the player cannot move, and the developer console installs a settable
// one to test timers.
class TimeProvider {
public:
    virtual ~TimeProvider() = default;

    // The installed provider; when none is installed, a new default one is installed.
    static std::shared_ptr<TimeProvider> Instance();
    // Installs the provider; a missing one is refused (std::invalid_argument naming
    // "value") and the installed provider stays.
    static void SetInstance(std::shared_ptr<TimeProvider> value);
    static engine::DateTime Now();
    static void ResetToDefault();

protected:
    virtual engine::DateTime NowImpl() = 0;

private:
    struct Installed;
    static Installed& Slot();
};

}
