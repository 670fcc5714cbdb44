/*
 * Builds the fixed catalogue of offers and hands out groups and offers by id. The groups and the
 * table's own list share the same Offer objects, so the group id written by OfferGroup is seen
 * through both, and an offer erased from its group can still be found.
 */
#include "shop/offers/OfferTable.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

// GroupID stays at its default here, until the OfferGroup constructor writes it.
std::shared_ptr<Offer> HorseOffer(int id, const char* desc, int horseID, int vipPoints, bool video) {
    auto offer = std::make_shared<Offer>();
    offer->OfferID = id;
    offer->Desc = desc;
    offer->HorseID = horseID;
    offer->VipPoints = vipPoints;
    if (video) offer->VideoLink = OfferTable::FLYING_HORSE_VIDEO_LINK;
    return offer;
}

}

std::vector<Accessory> OfferTable::bundle1Accessories() {
    return {{AccessoryType::HEAD, 10}, {AccessoryType::LEG, 6}, {AccessoryType::TAIL, 1}, {AccessoryType::MANE, 3},
            {AccessoryType::EYE, 1},   {AccessoryType::TRAIL, 1}, {AccessoryType::TRAIL, 2}};
}

std::map<FoodType, int> OfferTable::bundle1Food() {
    return {{FoodType::APPLE, 2}, {FoodType::BANANA, 2}, {FoodType::CARROT, 2}};
}

OfferTable::OfferTable() {
    auto introBundle = HorseOffer(INTRO_BUNDLE_OFFER_ID, "Offer_IntroBundle", 6, 0, false);
    introBundle->Accessories = bundle1Accessories();
    introBundle->Food = bundle1Food();
    std::vector<std::shared_ptr<Offer>> first{HorseOffer(1, "Offer_WhitePegasus", 75, 250, true)};
    std::vector<std::shared_ptr<Offer>> final{
        HorseOffer(2, "Offer_BlackPegasus", 76, 200, true),   HorseOffer(3, "Offer_WhiteUnicorn", 65, 200, false),
        HorseOffer(4, "Offer_UnicornPegasus", 78, 400, true), HorseOffer(5, "Offer_BlackFresian", 40, 200, false),
        HorseOffer(6, "Offer_BabyPegasus", 79, 400, true),    HorseOffer(7, "Offer_WhiteFoal", 51, 250, false),
        HorseOffer(8, "Offer_PalominoFoal", 54, 300, false),  HorseOffer(9, "Offer_PiebaldFoal", 55, 300, false),
        HorseOffer(10, "Offer_SportFriesian", 42, 200, false),
    };
    // Kept apart from the groups' lists, which shrink: FindOffer searches this one and so still
    // answers for offers already bought.
    allOffers = first;
    allOffers.insert(allOffers.end(), final.begin(), final.end());
    allOffers.push_back(introBundle);
    // The order sets the ids: the counter starts at -1 and is raised before use, giving 0, 1 and
    // 2. These must match the group id constants and also each group's place in the vector, which
    // Group uses as its index.
    groups.push_back(std::make_shared<OfferGroup>(groupIdCounter, first, "offer", "OfferName_WhitePegasus", 2, 50));
    groups.push_back(std::make_shared<OfferGroup>(groupIdCounter, final, "offer", "OfferName_HorseOffers",
                                                  OfferGroup::NO_EXPIRY, 50));
    groups.push_back(std::make_shared<OfferGroup>(groupIdCounter, std::vector{introBundle}, "mustang_offer",
                                                  "OfferName_IntroBundle", 2, 85));
}

std::shared_ptr<OfferGroup> OfferTable::Group(int groupID) const {
    // Stored ids and the default -1 arrive here unchecked, so the range test stands before the
    // cast, which would turn -1 into a huge index.
    if (groupID < 0 || groupID >= static_cast<int>(groups.size())) return nullptr;
    return groups[static_cast<std::size_t>(groupID)];
}

std::shared_ptr<Offer> OfferTable::FindOffer(int offerID) const {
    auto at = std::find_if(allOffers.begin(), allOffers.end(),
                           [&](const std::shared_ptr<Offer>& offer) { return offer->OfferID == offerID; });
    return at == allOffers.end() ? nullptr : *at;
}

}
