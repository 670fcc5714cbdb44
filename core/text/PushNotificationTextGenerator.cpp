/*
 * Draws a random title and body from the fixed list of the notification asked for. The three
 * public methods differ just in the list they hand to Draw.
 */
#include "core/text/PushNotificationTextGenerator.h"

#include "engine/core/Random.h"

namespace QuillmoorGames::Stallwend {

namespace {

// N is taken from the array's type, so the range of the draw follows the list's length by itself.
template <std::size_t N>
PushNotificationTextGenerator::TextPair Draw(const std::array<std::pair<const char*, const char*>, N>& list) {
    const auto& pair = list[static_cast<std::size_t>(engine::Random::Current().Range(0, static_cast<int>(N)))];
    return {pair.first, pair.second};
}

}

PushNotificationTextGenerator::TextPair PushNotificationTextGenerator::GetRepeatingNotificationPair() {
    return Draw(RepeatingNotifications);
}

PushNotificationTextGenerator::TextPair PushNotificationTextGenerator::GetHorseshoeClaimNotificationPair() {
    return Draw(ClaimHorseshoeNotifications);
}

PushNotificationTextGenerator::TextPair PushNotificationTextGenerator::GetDailyPrizeNotificationPair() {
    return Draw(DailyPrizeNotifications);
}

}
