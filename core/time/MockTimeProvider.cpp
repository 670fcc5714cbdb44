/*
 * Shifts a stored time by signed amounts; the sum is assigned only once it has been worked out, so
 * an addition that throws leaves currentTime as it was.
 */
#include "core/time/MockTimeProvider.h"

namespace QuillmoorGames {

MockTimeProvider::MockTimeProvider() : currentTime(TimeProvider::Now()) {}

void MockTimeProvider::AddSeconds(float seconds) { currentTime = currentTime.AddSeconds(seconds); }

void MockTimeProvider::AddMinutes(float minutes) { currentTime = currentTime.AddMinutes(minutes); }

void MockTimeProvider::AddHours(float hours) { currentTime = currentTime.AddHours(hours); }

void MockTimeProvider::AddDays(float days) { currentTime = currentTime.AddDays(days); }

}
