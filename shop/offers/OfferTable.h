#pragma once

#include "shop/offers/OfferGroup.h"

#include <memory>
#include <vector>

namespace QuillmoorGames::Stallwend::MainScene {

// The three offer groups and their eleven offers, made once per process: the groups' lists
// are shared by every main scene of the run, so an offer bought stays out of its group. A
// runtime single instance that the full reset drops, so a remade table numbers its groups
// 0, 1 and 2 again.
class OfferTable {
public:
    static constexpr const char* FLYING_HORSE_VIDEO_LINK = "https://video.stallwend.example/flying-horse";
    static constexpr int FIRST_HORSE_OFFER_GROUP_ID = 0;
    static constexpr int FINAL_HORSE_OFFER_GROUP_ID = 1;
    static constexpr int INTRO_BUNDLE_GROUP_ID = 2;
    static constexpr int INTRO_BUNDLE_OFFER_ID = 11;

    OfferTable();

    const std::vector<std::shared_ptr<OfferGroup>>& offerGroupList() const { return groups; }
    // nullptr for an id outside 0..2.
    std::shared_ptr<OfferGroup> Group(int groupID) const;
    // Every offer of the table by id, bought or not; nullptr for an id it does not hold.
    std::shared_ptr<Offer> FindOffer(int offerID) const;

    static std::vector<Accessory> bundle1Accessories();
    static std::map<FoodType, int> bundle1Food();

private:
    int groupIdCounter = -1;
    std::vector<std::shared_ptr<Offer>> allOffers;
    std::vector<std::shared_ptr<OfferGroup>> groups;
};

}
