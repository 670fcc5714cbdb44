/*
 * Numbers a group from the table's shared counter and drops offers from it as they are bought.
 */
#include "shop/offers/OfferGroup.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend::MainScene {

OfferGroup::OfferGroup(int& groupIdCounter, std::vector<std::shared_ptr<Offer>> offers, std::string spriteName,
                       std::string desc, int offerLength, int percentOff)
    : GroupID(++groupIdCounter), Offers(std::move(offers)), SpriteName(std::move(spriteName)),
      Desc(std::move(desc)), OfferLength(offerLength), PercentOff(percentOff) {
    for (auto& offer : Offers) offer->GroupID = GroupID;
}

void OfferGroup::RemoveOffer(const Offer& offer) {
    // Matched by id, not by pointer, so a copy of the offer serves too; an id the group does not
    // hold changes nothing.
    std::erase_if(Offers, [&](const std::shared_ptr<Offer>& held) { return held->OfferID == offer.OfferID; });
}

}
