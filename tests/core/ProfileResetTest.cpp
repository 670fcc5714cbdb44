/*
 * Checks that the two ways of wiping a profile, PrefClearer::ClearPlayerPrefs and
 * ProfileReset::Run, clear stored values and also what is held in memory. Each test first fills a
 * store or builds an in-memory object, then wipes, then looks at what is left.
 */
#include "tests/support/HubFixture.h"

#include "core/hub/PlayerLevelReward.h"
#include "core/flow/PrefClearer.h"
#include "core/flow/ProfileReset.h"
#include "horses/records/HorseDataManager.h"

namespace hubtest {
namespace {

using namespace QuillmoorGames::Stallwend;

class ResetTest : public HubScene {
protected:
    void SetUp() override { Load(); }
};

TEST_F(ResetTest, BootWipeDropsTheSameMirrorsAsTheHubsReset) {
    game.runtime().GetArrayPrefs().SetBool(SoundManager::SFX_MUTED, true);
    SoundManager::Instance()->LoadSettings();
    // Instance creates the manager, while FindSingle only looks. The check after the wipe has to
    // use FindSingle, since Instance would make a new one.
    HorseDataManager::Instance();
    ASSERT_NE(game.runtime().FindSingle<HorseDataManager>(), nullptr);
    GameObject::Create("Clearer").AddComponent<PrefClearer>().ClearPlayerPrefs();
    EXPECT_EQ(game.runtime().FindSingle<HorseDataManager>(), nullptr);
    EXPECT_FALSE(SoundManager::Instance()->SfxMuted()) << "the sound settings are read again";
}

// Both wipes empty the stores but keep the ban on typed names.
TEST_F(ResetTest, BothWipesKeepTheTypedNameBanAlone) {
    const std::function<void()> wipes[] = {
        [] { GameObject::Create("Clearer").AddComponent<PrefClearer>().ClearPlayerPrefs(); },
        [this] { game.runtime().Single<ProfileReset>().Run(); },
    };
    for (const auto& wipe : wipes) {
        // With 0 the key itself must go, and GetInt then gives its default of 0; with 1 the key
        // stays. Writing it at the start of each round also overwrites the ban that the round
        // before left behind.
        for (const int banned : {0, 1}) {
            SCOPED_TRACE(banned);
            auto& secure = game.runtime().GetProtectedPrefs();
            secure.SetInt("CustomNameBan", banned);
            secure.SetString("PlayerName", "Apache Dusty-Stream");
            game.runtime().GetPrefs().SetString("Mode", "Tutorial");
            wipe();
            EXPECT_EQ(secure.HasKey("CustomNameBan"), banned == 1);
            EXPECT_EQ(secure.GetInt("CustomNameBan", 0), banned);
            EXPECT_FALSE(secure.HasKey("PlayerName"));
            EXPECT_FALSE(game.runtime().GetPrefs().HasKey("Mode"));
        }
    }
}

TEST_F(ResetTest, LevelRewardTableIsRebuiltOnlyAfterAWipe) {
    // Level 7 opens a stable under the first game version's table only.
    game.runtime().GetProtectedPrefs().SetInt("GameVersion", 1);
    EXPECT_TRUE(PlayerLevelReward::GetPlayerLevelRewards()[6].StableUnlocked());
    game.runtime().GetProtectedPrefs().SetInt("GameVersion", 2);
    EXPECT_TRUE(PlayerLevelReward::GetPlayerLevelRewards()[6].StableUnlocked()) << "built once per process";
    game.runtime().Single<ProfileReset>().Run();
    // The wipe took GameVersion with it, so it is set again before the next read rebuilds the
    // table.
    game.runtime().GetProtectedPrefs().SetInt("GameVersion", 2);
    EXPECT_FALSE(PlayerLevelReward::GetPlayerLevelRewards()[6].StableUnlocked());
}

}
}
