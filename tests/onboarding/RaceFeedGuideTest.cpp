/*
 * Checks when the race scene's feeding guide shows its finger: before the race, when the horse is
 * not full and an apple is in store, up to the guide's last level. Each test writes stock and
 * profile first, enters an offline race and then reads the guide's arrow. Full energy or the start
 * of the countdown takes the finger away.
 */
#include "tests/racing/RaceWorld.h"

#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/hints/RaceFeedGuide.h"

#include "core/banks/EnergyBank.h"
#include "core/hub/OversightModel.h"
#include "racing/states/StateReadyingUp.h"

#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

namespace {

using namespace RacingScripts;
using QuillmoorGames::Stallwend::GameMode;

struct Case {
    int level;
    int energy;  // -1: full
    int apples;
    bool shown;
};

class RaceFeedHint : public ::testing::TestWithParam<Case> {};

TEST_P(RaceFeedHint, AFingerDragsAnAppleWhileTheRaceIsReadied) {
    const Case c = GetParam();
    racetest::RaceWorld world(1, 7, true);
    racetest::Profile profile;
    profile.level = c.level;
    profile.energy = c.energy;
    // The stock is written before the race is entered so that the guide starts with it; slot 0
    // holds the apples.
    world.With(0, [&] { world.Rt(0).GetArrayPrefs().SetIntArray("FoodStorage", {c.apples, 0, 0, 0, 0}); });
    world.EnterOffline(GameMode::AI, profile);
    world.Frames(3);
    ASSERT_EQ(world.State(0), RACESTATUS::READYING_UP);
    auto* guide = world.With(0, [] { return engine::Object::FindObjectOfType<RaceFeedGuide>(); });
    if (c.level > RaceFeedGuide::LAST_GUIDED_LEVEL) {
        EXPECT_EQ(guide, nullptr) << "above level 4 the guide removes itself";
        return;
    }
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->pointingArrow);
    EXPECT_EQ(guide->pointingArrow->active, c.shown);
    if (!c.shown) return;
    EXPECT_EQ(guide->pointingArrow->arrowSprite->spriteName, RaceFeedGuide::APPLE_SPRITE);
    // Feeding the horse full takes the finger away.
    world.With(0, [&] {
        auto& hub = *world.Manager(0).oversightModel;
        // Adding a whole maximum fills the horse from whatever energy the case began with.
        hub.EnergyBank().AddEnergy(0, hub.EnergyBank().GetMaxEnergy(c.level));
    });
    EXPECT_FALSE(guide->pointingArrow->active);
}

// The first three cases vary energy and apples at level 3; levels 4 and 5 lie on either side of
// the limit, so the level 5 case ends at the null check.
INSTANTIATE_TEST_SUITE_P(ByLevelEnergyAndApples, RaceFeedHint,
                         ::testing::Values(Case{3, 2, 1, true}, Case{3, -1, 1, false}, Case{3, 2, 0, false},
                                           Case{4, 2, 2, true}, Case{5, 2, 1, false}));

TEST(RaceFeedHintTiming, TheCountdownHidesTheFinger) {
    racetest::RaceWorld world(1, 7, true);
    racetest::Profile profile;
    profile.level = 3;
    profile.energy = 2;
    world.With(0, [&] { world.Rt(0).GetArrayPrefs().SetIntArray("FoodStorage", {1, 0, 0, 0, 0}); });
    world.EnterOffline(GameMode::AI, profile);
    world.Frames(3);
    auto* guide = world.With(0, [] { return engine::Object::FindObjectOfType<RaceFeedGuide>(); });
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->pointingArrow->active);
    // No frame is run after this call, so the finger must be hidden within it.
    world.With(0, [&] { world.Manager(0).rSM->State<StateReadyingUp>(RACESTATUS::READYING_UP)->StartRaceCountdown(); });
    EXPECT_FALSE(guide->pointingArrow->active);
}

}
