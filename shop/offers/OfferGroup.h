#pragma once

#include "shop/offers/Offer.h"

#include <memory>
#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend::MainScene {

// Offers shown together in the offer panel, with one button, one expiry and one discount.
// Its list shrinks as offers are bought.
class OfferGroup {
public:
    static constexpr int NO_EXPIRY = -1;

    // Takes the next id of the table's counter and writes it into every offer.
    OfferGroup(int& groupIdCounter, std::vector<std::shared_ptr<Offer>> offers, std::string spriteName,
               std::string desc, int offerLength, int percentOff);

    void RemoveOffer(const Offer& offer);

    int GroupID;
    std::vector<std::shared_ptr<Offer>> Offers;
    std::string SpriteName;
    std::string Desc;
    int OfferLength; // days on offer, NO_EXPIRY for none
    int PercentOff;
};

}
