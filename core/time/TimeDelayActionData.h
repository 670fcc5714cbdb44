#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// What a stables or farm timer acts on: a stable slot, or a farm and its slot (0 to 3).
class TimeDelayActionData {
public:
    static TimeDelayActionData ForStable(int stableID) { return TimeDelayActionData(stableID, -1, -1); }
    static TimeDelayActionData ForFarmSlot(int farmID, int slotNum) { return TimeDelayActionData(-1, farmID, slotNum); }

    TimeDelayActionData() = default;
    TimeDelayActionData(int stableID, int farmID, int slotNum) : StableID(stableID), FarmID(farmID), SlotNum(slotNum) {}

    int StableID = -1;
    int FarmID = -1;
    int SlotNum = -1;
};

}
