#pragma once

#include "core/tables/Accessory.h"
#include "core/tables/FoodType.h"

#include <map>
#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend::MainScene {

// One discounted package of the offer panel: a horse (none for a negative id), with
// accessories for all horses, food and VIP points.
struct Offer {
    static constexpr const char* OFFER_BOUGHT_KEY = "BoughtOffer";

    int OfferID = 0;
    std::string Desc;
    int HorseID = -1;
    int VipPoints = 0;
    std::string VideoLink;
    std::vector<Accessory> Accessories;
    std::map<FoodType, int> Food;
    int GroupID = -1; // set by the group
};

}
