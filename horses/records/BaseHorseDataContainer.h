#pragma once

#include "horses/records/HorseData.h"

#include <map>
#include <vector>

namespace QuillmoorGames::Stallwend {

// The look each kind of horse arrives with, by catalogue id (82 looks; id 4 has a look but
// no catalogue row, and only opponents use it). Callers only ever get copies.
class BaseHorseDataContainer {
public:
    static BaseHorseDataContainer& Instance();

    BaseHorseDataContainer();

    // A new record with the breed, coat, hair, horn, wings and glow of the id's look (the
    // look of id 0 for an id without one), Eye1, no accessories, slot -1.
    HorseData GetBaseHorseData(int horseID) const;
    // The same from the list position (position 0 for one outside the list), without glow.
    HorseData GetBaseHorseDataAtIndex(int horseIndex) const;
    int GetNumBaseHorses() const { return static_cast<int>(baseHorsesList.size()); }

private:
    static HorseData CopyLook(const HorseData& base, bool withGlow);

    std::map<int, HorseData> baseHorses;
    std::vector<HorseData> baseHorsesList; // ascending id
};

}
