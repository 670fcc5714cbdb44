/*
 * Keeps the like counts per slot and the number given today in memory and writes changes through
 * to the stores. ArrayStore holds the counts, ProtectedStore the daily number and its date.
 * GetLikesRemainingToday has to be called before LikeUsed, since it is the call that starts a new
 * day's count.
 */
#include "online/likes/LikesModel.h"

#include "core/time/TimeProvider.h"

#include "engine/core/Log.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"

#include <string>

namespace QuillmoorGames::Stallwend {

LikesModel::LikesModel(engine::prefs::ArrayStore& arrays, engine::prefs::ProtectedStore& protectedStore)
    : arrays(arrays), protectedStore(protectedStore) {
    horseLikes = arrays.GetIntArray(LIKES_KEY, 0, NUM_SLOTS);
    // Pads or cuts the stored array to exactly 20 entries, so IsSlot is enough to guard the
    // indexing.
    horseLikes.resize(NUM_SLOTS, 0);
    likesGivenToday = protectedStore.GetInt(LIKES_GIVEN_KEY, 0);
}

int LikesModel::GetLikesForHorse(int horseID) const { return IsSlot(horseID) ? horseLikes[horseID] : 0; }

void LikesModel::AddLikeToHorse(int horseID) {
    if (!IsSlot(horseID)) {
        engine::Log::Warning("likes: a like for stable slot " + std::to_string(horseID) + " ignored");
        return;
    }
    ++horseLikes[horseID];
    StoreLikes();
    LikesCountChanged.Raise(*this, IntIdEventArgs(horseID));
}

// Raises no LikesCountChanged, so the published count stays as it was until UpdateLikesCount runs.
void LikesModel::ResetLikesForHorse(int horseID) {
    if (!IsSlot(horseID)) return;
    horseLikes[horseID] = 0;
    StoreLikes();
}

int LikesModel::GetLikesRemainingToday() {
    // A date that cannot be read counts as no like given yet today (the reader logs it).
    const auto last = engine::DateText::FromStorage(protectedStore.GetString(LAST_LIKED_DATE_KEY, ""));
    // With 7 given yesterday the count drops to 0 and 10 is returned; after three LikeUsed calls
    // the stored date is today and 7 is returned.
    if (!last || *last < TimeProvider::Now().Date()) ResetLikesGiven();
    return NUM_LIKES_PER_DAY - likesGivenToday;
}

void LikesModel::LikeUsed() {
    ++likesGivenToday;
    protectedStore.SetInt(LIKES_GIVEN_KEY, likesGivenToday);
    protectedStore.SetString(LAST_LIKED_DATE_KEY, engine::DateText::ToStorage(TimeProvider::Now().Date()));
}

void LikesModel::ResetLikesGiven() {
    likesGivenToday = 0;
    protectedStore.SetInt(LIKES_GIVEN_KEY, 0);
}

void LikesModel::StoreLikes() { arrays.SetIntArray(LIKES_KEY, horseLikes); }

}
