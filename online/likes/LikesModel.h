#pragma once

#include "core/common/IntIdEventArgs.h"

#include "engine/core/Event.h"

#include <vector>

namespace engine::prefs {
class ArrayStore;
class ProtectedStore;
}

namespace QuillmoorGames::Stallwend {

// The like counts of the player's own horses, one per stable slot, and the likes the player
// may still give today (10 a calendar day of the game clock, renewed at the first look after
// midnight).
class LikesModel {
public:
    static constexpr const char* LIKES_KEY = "HorseLikes";
    static constexpr const char* LIKES_GIVEN_KEY = "LikesGivenToday";
    static constexpr const char* LAST_LIKED_DATE_KEY = "LastLikedDate";
    static constexpr int NUM_LIKES_PER_DAY = 10;
    static constexpr int NUM_SLOTS = 20;

    LikesModel(engine::prefs::ArrayStore& arrays, engine::prefs::ProtectedStore& protectedStore);

    // ID = the stable slot whose count changed.
    engine::Event<LikesModel&, const IntIdEventArgs&> LikesCountChanged;

    // 0 for a slot outside 0..19.
    int GetLikesForHorse(int horseID) const;
    // Ignored for a slot outside 0..19.
    void AddLikeToHorse(int horseID);
    void ResetLikesForHorse(int horseID);
    int GetLikesRemainingToday();
    void LikeUsed();
    void ResetLikesGiven();

private:
    static bool IsSlot(int horseID) { return horseID >= 0 && horseID < NUM_SLOTS; }
    void StoreLikes();

    engine::prefs::ArrayStore& arrays;
    engine::prefs::ProtectedStore& protectedStore;
    std::vector<int> horseLikes;
    int likesGivenToday = 0;
};

}
