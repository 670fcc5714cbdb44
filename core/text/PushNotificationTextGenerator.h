/*
 * Holds the ids and the fixed texts of the local notifications and declares one drawing method for
 * each kind. The texts are compile-time constants, and a drawn pair is returned as strings of its
 * own.
 */
#pragma once

#include <array>
#include <string>
#include <utility>

namespace QuillmoorGames::Stallwend {

// The texts of the three local notifications, (title, body) pairs drawn uniformly.
class PushNotificationTextGenerator {
public:
    using TextPair = std::pair<std::string, std::string>;

    // The three ids must stay different, as they tell the notifications apart.
    static constexpr int REPEATING_NOTIFICATION_ID = 0;
    static constexpr int CLAIM_HS_NOTIFICATION_ID = 1;
    static constexpr int DAILY_PRIZE_NOTIFICATION_ID = 2;

    // The written size must match the number of pairs: with a larger one the missing pairs would
    // hold null pointers, from which Draw cannot build strings.
    static constexpr std::array<std::pair<const char*, const char*>, 3> RepeatingNotifications{{
        {"Your Horses Are Restless...", "Come Back And Race Them Now!"},
        {"Your Horses Are Lonely...", "Come Back And Care For Them!"},
        {"Your Horses Miss You...", "Come Back :("},
    }};
    static constexpr std::array<std::pair<const char*, const char*>, 2> ClaimHorseshoeNotifications{{
        {"Horseshoes Ready...", "Claim Them Now!"},
        {"Horseshoes Ready...", "Come And Get Them!"},
    }};
    static constexpr std::array<std::pair<const char*, const char*>, 2> DailyPrizeNotifications{{
        {"Daily Prize!", "Have you claimed your daily prize today?"},
        {"Daily Prize!", "Don't miss your daily prize today!"},
    }};

    static TextPair GetRepeatingNotificationPair();
    static TextPair GetHorseshoeClaimNotificationPair();
    static TextPair GetDailyPrizeNotificationPair();
};

}
