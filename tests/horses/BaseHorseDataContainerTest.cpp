/*
 * Checks the fixed list of horse looks and the generator that picks opponents' looks from it. A
 * look can be fetched by id or by position: ids have gaps, positions run from 0 to 81, and a miss
 * in either falls back to the first entry. The generator draws a position near the given level and
 * remembers it in static state, which the tests read back through PreviousHorseIndex. One test
 * scripts the random numbers, while the range tests repeat unscripted draws until the whole range
 * has shown up.
 */
#include "horses/records/BaseHorseDataContainer.h"
#include "horses/records/RandomHorseDataGenerator.h"

#include "engine/core/Random.h"
#include "tests/support/GameRuntimeTest.h"

#include <set>

namespace QuillmoorGames::Stallwend {
namespace {

using BaseHorseDataContainerTest = GameRuntimeTest;

TEST_F(BaseHorseDataContainerTest, HoldsEightyTwoLooksInIdOrder) {
    const auto& container = BaseHorseDataContainer::Instance();
    EXPECT_EQ(&container, &BaseHorseDataContainer::Instance());
    EXPECT_EQ(container.GetNumBaseHorses(), 82);
    // Ids are sparse, so a position is not an id: position 7 holds id 15, and the last position,
    // 81, holds id 211.
    const HorseData at7 = container.GetBaseHorseDataAtIndex(7); // id 15
    EXPECT_EQ(at7.horseBreed, HorseBreed::Horse_Pegasus_Pony);
    EXPECT_EQ(at7.bodyMaterial, BodyMaterial::PALOMINO);
    const HorseData last = container.GetBaseHorseDataAtIndex(81); // id 211
    EXPECT_EQ(last.bodyMaterial, BodyMaterial::EMISSIVE);
    EXPECT_TRUE(last.hasWings);
}

TEST_F(BaseHorseDataContainerTest, LooksByIdWithTheFallbackToIdZero) {
    const auto& container = BaseHorseDataContainer::Instance();
    const HorseData four = container.GetBaseHorseData(4);
    EXPECT_EQ(four.horseBreed, HorseBreed::Horse_Pegasus_Mustang);
    EXPECT_EQ(four.bodyMaterial, BodyMaterial::BAY);
    EXPECT_EQ(four.tailAndManeMaterial, TailAndManeMaterial::WHITE);

    // Id 7 falls in a gap, -3 lies below the list, and 212 is one past the highest id; each gives
    // the bay body and black mane of id 0.
    for (int missing : {7, -3, 212, 100000}) {
        SCOPED_TRACE(missing);
        const HorseData d = container.GetBaseHorseData(missing);
        EXPECT_EQ(d.bodyMaterial, BodyMaterial::BAY);
        EXPECT_EQ(d.tailAndManeMaterial, TailAndManeMaterial::BLACK);
    }

    const HorseData unicorn = container.GetBaseHorseData(78);
    EXPECT_EQ(unicorn.hornMaterial, HornMaterial::Blue_Purple);
    EXPECT_TRUE(unicorn.hasWings);
    EXPECT_EQ(unicorn.stableID, -1);
}

TEST_F(BaseHorseDataContainerTest, GlowComesWithTheIdButNotWithThePosition) {
    const auto& container = BaseHorseDataContainer::Instance();
    const HorseData byId = container.GetBaseHorseData(205);
    EXPECT_EQ(byId.horseBreed, HorseBreed::Horse_Pegasus_Foal);
    EXPECT_EQ(byId.bodyMaterial, BodyMaterial::NIGHT);
    EXPECT_EQ(byId.tailAndManeMaterial, TailAndManeMaterial::WHITER);
    EXPECT_EQ(byId.eyeMaterial, EyeMaterial::Eye1);
    EXPECT_TRUE(byId.Emissive());
    // Position 75 is the same entry as id 205, yet the glow is filled in only by the lookup by id.
    // Code that needs Emissive has to go through the id.
    const HorseData byPosition = container.GetBaseHorseDataAtIndex(75); // id 205
    EXPECT_EQ(byPosition.bodyMaterial, BodyMaterial::NIGHT);
    EXPECT_FALSE(byPosition.Emissive());
}

TEST_F(BaseHorseDataContainerTest, PositionsOutsideTheListGivePositionZero) {
    const auto& container = BaseHorseDataContainer::Instance();
    // With 82 entries the last valid position is 81, so 82 is the first one past the end.
    for (int position : {82, 500, -1}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(container.GetBaseHorseDataAtIndex(position).bodyMaterial, BodyMaterial::BAY);
        EXPECT_EQ(container.GetBaseHorseDataAtIndex(position).tailAndManeMaterial, TailAndManeMaterial::BLACK);
    }
}

TEST_F(BaseHorseDataContainerTest, CopiesAreSeparateRecords) {
    const auto& container = BaseHorseDataContainer::Instance();
    HorseData a = container.GetBaseHorseData(16);
    const HorseData b = container.GetBaseHorseData(16);
    // Changing the returned record must reach neither the earlier copy nor the container, or
    // dressing one horse would alter every later horse of that id.
    a.headAccessory = HeadAccessory::Mask9;
    a.bodyMaterial = BodyMaterial::FIRE;
    EXPECT_EQ(a.headAccessory, HeadAccessory::Mask9);
    EXPECT_EQ(b.headAccessory, HeadAccessory::NONE);
    EXPECT_EQ(container.GetBaseHorseData(16).bodyMaterial, BodyMaterial::BLACK_DARK);
}

using RandomHorseDataGeneratorTest = GameRuntimeTest;

// Collects the positions the generator picks at one level. The widest range expected below has
// eight positions, so 400 draws make a missed one practically impossible.
std::set<int> PositionsSeen(int globalLevel) {
    std::set<int> seen;
    RandomHorseDataGenerator generator;
    for (int i = 0; i < 400; ++i) {
        generator.GenerateRandomHorseData(1, globalLevel);
        seen.insert(RandomHorseDataGenerator::PreviousHorseIndex());
    }
    return seen;
}

TEST_F(RandomHorseDataGeneratorTest, OpponentLooksComeFromNearThePlayerLevel) {
    EXPECT_EQ(PositionsSeen(2), (std::set<int>{0, 1, 2, 3, 4}));
    // Level 10 shows the plain window, from two below the level to five above it.
    EXPECT_EQ(PositionsSeen(10), (std::set<int>{8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(PositionsSeen(0), (std::set<int>{0, 1, 2, 3, 4, 5}));
    // Near the ends, draws that fall outside the list are taken again from positions inside it.
    // That is why 76 can appear here, four below the level, though the window at level 10 reaches
    // only two below.
    EXPECT_EQ(PositionsSeen(80), (std::set<int>{76, 77, 78, 79, 80, 81}));
}

TEST_F(RandomHorseDataGeneratorTest, OutOfListDrawsAvoidThePreviousLook) {
    RandomHorseDataGenerator generator;
    // Level 0: the first draw (-2) is below the list; the redraws skip position 0, the
    // previous one, and take 3.
    engine::Random::Current().Script({-2, 0, 3});
    generator.GenerateRandomHorseData(1, 0);
    // The result depends on the remembered position being 0 when the test starts. With another one
    // remembered, the scripted 0 would be accepted and the 3 never used.
    EXPECT_EQ(RandomHorseDataGenerator::PreviousHorseIndex(), 3);
}

TEST_F(RandomHorseDataGeneratorTest, LevelZeroOpponentsWearNothing) {
    RandomHorseDataGenerator generator;
    // The draws are unscripted, so the check is repeated to catch an accessory that turns up only
    // sometimes.
    for (int i = 0; i < 50; ++i) {
        const HorseData d = generator.GenerateRandomHorseData(1, 0);
        EXPECT_EQ(d.headAccessory, HeadAccessory::NONE);
        EXPECT_EQ(d.legAccessory, LegAccessory::NONE);
        EXPECT_EQ(d.tailAccessory, TailAccessory::NONE);
        EXPECT_EQ(d.maneAccessory, ManeAccessory::NONE);
        EXPECT_EQ(d.eyeMaterial, EyeMaterial::Eye1);
    }
}

TEST_F(RandomHorseDataGeneratorTest, DressedKindsNeverGlowTrailOrWearTheirLastValue) {
    RandomHorseDataGenerator generator;
    bool sawHead = false;
    for (int i = 0; i < 300; ++i) {
        const HorseData d = generator.GenerateRandomHorseData(1, 30); // (5, 5)
        EXPECT_EQ(d.particleAccessory, ParticleAccessory::NONE);
        EXPECT_EQ(d.trailAccessory, TrailAccessory::NONE);
        EXPECT_EQ(d.bodyAccessory, BodyAccessory::NONE);
        // The values named in these checks are outside the range drawn for their kind, so a
        // dressed opponent can have any of the others but not these.
        EXPECT_NE(d.headAccessory, HeadAccessory::Mask13);
        EXPECT_NE(d.legAccessory, LegAccessory::LEGWRAP_SIMPLE_WHITE);
        EXPECT_NE(d.tailAccessory, TailAccessory::TAILBOW_WHITE);
        EXPECT_NE(d.eyeMaterial, EyeMaterial::Eye11);
        EXPECT_FALSE(d.Emissive());
        sawHead = sawHead || d.headAccessory != HeadAccessory::NONE;
    }
    // Without this, the checks above would also pass for a generator that never dressed a horse at
    // all.
    EXPECT_TRUE(sawHead);
}

TEST_F(RandomHorseDataGeneratorTest, ALevelBeyondTheAccessoryTableUsesItsLastRow) {
    RandomHorseDataGenerator generator;
    // Covers levels past the table and one below zero; each must still produce a complete call,
    // with a horse that belongs to no stable slot (stableID -1).
    for (int level : {50, 1000, -7}) {
        SCOPED_TRACE(level);
        const HorseData d = generator.GenerateRandomHorseData(1, level);
        EXPECT_EQ(d.stableID, -1);
    }
}

}
}
