#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::ScreenHas;

// A returning player settled on the map, with a new profile's 4000 horseshoes.
class FarmSlotScript : public test::ScriptFolder {
protected:
    void SetUp() override { Prepare(test::StoreSettledOnTheMap); }
};

// An empty slot is offered as the place to drop a food; once an apple grows there it is not, and
// a drag onto it anyway says why and takes nothing; nor is it once ripe. Collected, the slot is
// offered again.
TEST_F(FarmSlotScript, OnlyAnEmptySlotIsOfferedAsADropZoneAndADropOnAGrowingOneSaysWhy) {
    const std::vector<std::string> commands = {
        "wait 12", "tap MenuButton", "wait 1", "tap MenuTabsTab2", "wait 1", "tap MenuFarming", "wait 4", // 6 the farm
        "drag FarmFood_Apple AvailSlot1(Clone)", "wait 2",                                              // 8 growing
        "drag FarmFood_Apple AvailSlot1(Clone)", "wait 1",                                              // 10 again
        "wait 60", "tap CollectButton",                                                                  // 12 collected
    };
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = test::ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;

    const std::string& empty = screens[6];
    EXPECT_TRUE(ScreenHas(empty, "drop zone AvailSlot1(Clone)\n")) << empty;
    EXPECT_TRUE(ScreenHas(empty, "label HorseshoeCounter: 4000\n")) << empty;

    const std::string& growing = screens[8];
    EXPECT_TRUE(ScreenHas(growing, "label HorseshoeCounter: 3950\n")) << growing;
    EXPECT_TRUE(ScreenHas(growing, "drag item FarmFood_Apple\n")) << growing;
    EXPECT_FALSE(ScreenHas(growing, "drop zone AvailSlot1(Clone)")) << "a growing slot takes nothing\n" << growing;

    // The drag's own screen says it: the answer to a drop shows on the frame after it.
    EXPECT_TRUE(ScreenHas(screens[9], "label InfoLabel: Something is already growing in this slot\n")) << screens[9];
    const std::string& again = screens[10];
    EXPECT_TRUE(ScreenHas(again, "label InfoLabel: Something is already growing in this slot\n")) << again;
    EXPECT_TRUE(ScreenHas(again, "label HorseshoeCounter: 3950\n")) << "nothing spent\n" << again;
    EXPECT_FALSE(ScreenHas(again, "drop zone AvailSlot1(Clone)")) << again;

    EXPECT_TRUE(ScreenHas(screens[11], "button CollectButton: Collect")) << "ripe\n" << screens[11];
    EXPECT_FALSE(ScreenHas(screens[11], "drop zone AvailSlot1(Clone)")) << "a ripe slot takes nothing\n" << screens[11];
    const std::string& collected = screens[12];
    EXPECT_TRUE(ScreenHas(collected, "drop zone AvailSlot1(Clone)\n")) << "the slot is empty again\n" << collected;
}

// The add-slot button says what it buys and for how many gems; bought, each slot's drop zone has a
// name of its own, so a drag onto the second plants there and leaves the first open.
TEST_F(FarmSlotScript, TheAddSlotButtonSaysWhatItBuysAndEachSlotsDropZoneHasItsOwnName) {
    const std::vector<std::string> commands = {
        "wait 12", "tap MenuButton", "wait 1", "tap MenuTabsTab2", "wait 1", "tap MenuFarming", "wait 4", // 6 the farm
        "tap AddSlotButton(Clone)", "wait 2",                                                           // 8 two slots
        "drag FarmFood_Apple AvailSlot2(Clone)", "wait 1",                                              // 10 planted
    };
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = test::ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;

    const std::string& farm = screens[6];
    EXPECT_TRUE(ScreenHas(farm, "button AddSlotButton(Clone): Add a slot for 10 gems\n")) << farm;
    EXPECT_TRUE(ScreenHas(farm, "label GemCounter: 20\n")) << farm;

    const std::string& two = screens[8];
    EXPECT_TRUE(ScreenHas(two, "label GemCounter: 10\n")) << two;
    EXPECT_TRUE(ScreenHas(two, "drop zone AvailSlot1(Clone)\n")) << two;
    EXPECT_TRUE(ScreenHas(two, "drop zone AvailSlot2(Clone)\n")) << two;
    EXPECT_TRUE(ScreenHas(two, "button AddSlotButton(Clone): Add a slot for 20 gems\n")) << "the next one's price\n" << two;

    const std::string& planted = screens[10];
    EXPECT_TRUE(ScreenHas(planted, "label HorseshoeCounter: 3950\n")) << planted;
    EXPECT_TRUE(ScreenHas(planted, "drop zone AvailSlot1(Clone)\n")) << "the first slot is still empty\n" << planted;
    EXPECT_FALSE(ScreenHas(planted, "drop zone AvailSlot2(Clone)")) << "the apple grows in the second\n" << planted;
}

}
