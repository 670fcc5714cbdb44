#include "core/time/UnbiasedTimeProvider.h"

namespace QuillmoorGames {

// The engine's date reads the runtime's unbiased device clock.
engine::DateTime UnbiasedTimeProvider::NowImpl() { return engine::DateTime::Now(); }

}
