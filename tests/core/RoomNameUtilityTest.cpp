/*
 * Checks how room names are built from a type, a six-digit number and a display name, and how the
 * type and display name are read back. Scripted draws fix the random parts, so whole names can be
 * compared. Solo names have another form and must not disturb the game's generator.
 */
#include "core/text/RoomNameUtility.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <set>

using namespace QuillmoorGames::Stallwend;

namespace {

// The fixed seed lets the solo-name test build a second runtime with the same sequence of draws.
struct RoomNames : ::testing::Test {
    engine::Runtime rt{engine::RuntimeOptions{.seed = 7}};
    engine::Runtime::Scope scope{rt};
};

TEST_F(RoomNames, RoomNumberKeepsLeadingZeros) {
    rt.GetRandom().Script({42});
    EXPECT_EQ(RoomNameUtility::CreateRandomRoomID(), "000042");
    rt.GetRandom().Script({999999});
    EXPECT_EQ(RoomNameUtility::CreateRandomRoomID(), "999999");
}

TEST_F(RoomNames, FullNameIsTypeNumberAndDisplayName) {
    rt.GetRandom().Script({4217});
    EXPECT_EQ(RoomNameUtility::CreateFullRoomName("Happy Hooves", RoomType::MAIN), "MAIN 004217 Happy Hooves");
    rt.GetRandom().Script({0});
    EXPECT_EQ(RoomNameUtility::CreateFullRoomName("Pony Room", RoomType::START), "START 000000 Pony Room");
}

// START is written into names but not read back: the first four characters are "STAR", which match
// no type. Names under four characters are invalid, and case counts.
TEST_F(RoomNames, TypeIsReadFromTheFirstFourCharacters) {
    struct Case {
        const char* name;
        RoomType type;
    };
    const Case cases[] = {
        {"MAIN 000001 Wild and Free", RoomType::MAIN}, {"RACE 123456 Pony Room", RoomType::RACE},
        {"RACEtrack", RoomType::RACE},                 {"START 000001 Pony Room", RoomType::INVALID},
        {"AB12CD34E", RoomType::INVALID},              {"MAI", RoomType::INVALID},
        {"", RoomType::INVALID},                       {"main 000001 lower case", RoomType::INVALID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoomNameUtility::GetRoomType(c.name), c.type);
    }
}

// The prefix "MAIN 000001 " takes 12 characters. A name of 13 or fewer is returned whole, while
// one of 14 gives its last two.
TEST_F(RoomNames, DisplayNameIsWhatFollowsTypeAndNumber) {
    EXPECT_EQ(RoomNameUtility::GetDisplayRoomName("MAIN 000001 Wild and Free"), "Wild and Free");
    EXPECT_EQ(RoomNameUtility::GetDisplayRoomName("MAIN 000001 X"), "MAIN 000001 X") << "13 characters: its own display";
    EXPECT_EQ(RoomNameUtility::GetDisplayRoomName("MAIN 000001 XY"), "XY");
    EXPECT_EQ(RoomNameUtility::GetDisplayRoomName("short"), "short");
}

TEST_F(RoomNames, TypeNamesAreTheMemberNames) {
    EXPECT_EQ(RoomNameUtility::GetRoomTypeString(RoomType::MAIN), "MAIN");
    EXPECT_EQ(RoomNameUtility::GetRoomTypeString(RoomType::RACE), "RACE");
    EXPECT_EQ(RoomNameUtility::GetRoomTypeString(RoomType::START), "START");
    EXPECT_EQ(RoomNameUtility::GetRoomTypeString(RoomType::INVALID), "INVALID");
}

TEST_F(RoomNames, RandomDisplayNameComesFromTheBuiltInList) {
    rt.GetRandom().Script({0, 13});
    EXPECT_EQ(RoomNameUtility::GetRandomDisplayName(), "Horse Lovers Room");
    EXPECT_EQ(RoomNameUtility::GetRandomDisplayName(), "Humble Horses");
    // The first draw picks the display name, at position 1 in the list, and the second is the room
    // number, 7. Swapping the two draws would change the name.
    rt.GetRandom().Script({1, 7});
    EXPECT_EQ(RoomNameUtility::GetRandomRoomName(RoomType::RACE), "RACE 000007 Pony Room");
}

TEST_F(RoomNames, SoloNamesAreNineCharactersOfInvalidTypeAndLeaveTheGameRandomAlone) {
    // Nothing is drawn from the twin while the names are made. Its next draw equals the fixture's
    // only if the 50 names took nothing from the game's generator.
    engine::Runtime twin{engine::RuntimeOptions{.seed = 7}};
    std::set<std::string> seen;
    for (int n = 0; n < 50; ++n) {
        const std::string name = RoomNameUtility::GetRandomRoomString();
        ASSERT_EQ(name.size(), 9u);
        EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos) << name;
        EXPECT_EQ(RoomNameUtility::GetRoomType(name), RoomType::INVALID) << name;
        seen.insert(name);
    }
    EXPECT_GT(seen.size(), 45u);
    EXPECT_EQ(rt.GetRandom().Range(0, 1000000), twin.GetRandom().Range(0, 1000000))
        << "solo names draw from their own generator";
}

}
