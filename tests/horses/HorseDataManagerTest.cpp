/*
 * Checks the records the manager keeps for the stable slots 0 to 19, both in memory and in
 * protected storage. Adding a record stamps it with its slot number, caches it and writes its
 * keys; saving goes by the number in the record, changing only caches, and removing clears the
 * slot. Records come back from storage when a new manager is made, so tests that prepare keys
 * write them before they ask for the instance. The rest covers default values, refused slots and
 * the text names of enum values.
 */
#include "horses/records/HorseDataManager.h"

#include "tests/support/GameRuntimeTest.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {
namespace {

class HorseDataManagerTest : public GameRuntimeTest {
protected:
    // The underscore after the number keeps slot 1 from matching the keys of slots 10 to 19.
    std::vector<std::string> KeysOfSlot(const std::string& slot) {
        std::vector<std::string> keys;
        for (const auto& key : Protected().Keys())
            if (key.starts_with("HorseData_" + slot + "_")) keys.push_back(key);
        return keys;
    }
};

TEST_F(HorseDataManagerTest, AFreshInstallHasNoRecords) {
    auto& manager = HorseDataManager::Instance();
    for (int slot = 0; slot < 20; ++slot) EXPECT_FALSE(manager.HasHorseDataAt(slot));
    EXPECT_EQ(manager.GetHorseData(0), nullptr);
}

TEST_F(HorseDataManagerTest, TheInstanceIsMadeOnceAndSharesItsRecords) {
    auto& manager = HorseDataManager::Instance();
    EXPECT_EQ(&manager, &HorseDataManager::Instance());
    auto record = std::make_shared<HorseData>();
    manager.AddNewHorseData(3, record);
    EXPECT_EQ(record->stableID, 3);
    // The manager returns the shared pointer it was given, so an edit through got shows up in the
    // next lookup without a call to save.
    auto got = manager.GetHorseData(3);
    EXPECT_EQ(got, record);
    got->headAccessory = HeadAccessory::Mask4;
    EXPECT_EQ(manager.GetHorseData(3)->headAccessory, HeadAccessory::Mask4);
}

TEST_F(HorseDataManagerTest, SavingWritesExactlyTheFourteenKeysOfTheSlot) {
    auto& manager = HorseDataManager::Instance();
    auto other = std::make_shared<HorseData>();
    manager.AddNewHorseData(1, other);
    auto record = std::make_shared<HorseData>(HorseBreed::Horse_Friesian, BodyMaterial::GALAXY, TailAndManeMaterial::FIRE,
                                              HornMaterial::Pink, true, true, EyeMaterial::Eye5, HeadAccessory::Mask2,
                                              BodyAccessory::NONE, LegAccessory::LEGWRAP_SIMPLE_RED,
                                              TailAccessory::TAILBOW_RED, ManeAccessory::TAILBOW_WHITE,
                                              TrailAccessory::GREEN, ParticleAccessory::Blue_CLOUD, 7);
    // The slot is taken from the record, whose last constructor argument set it to 7; no slot is
    // passed here.
    manager.SaveHorseData(record);
    const std::vector<std::string> expected{
        "HorseData_7_BodyAccessory", "HorseData_7_BodyMaterial",  "HorseData_7_EyeMaterial",
        "HorseData_7_HeadAccessory", "HorseData_7_HornMaterial",  "HorseData_7_HorseBreed",
        "HorseData_7_LegAccessory",  "HorseData_7_ManeAccessory", "HorseData_7_ParticleAccessory",
        "HorseData_7_StableID",      "HorseData_7_TailAccessory", "HorseData_7_TailAndManeMaterial",
        "HorseData_7_TrailAccessory", "HorseData_7_hasWings"};
    auto keys = KeysOfSlot("7");
    std::sort(keys.begin(), keys.end());
    auto sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(keys, sortedExpected);
    EXPECT_EQ(Protected().GetInt("HorseData_7_StableID", -1), 7);
    EXPECT_EQ(Protected().GetInt("HorseData_7_LegAccessory", -1), 15);
    EXPECT_EQ(Protected().GetInt("HorseData_7_TrailAccessory", -1), 2);
    EXPECT_EQ(Protected().GetInt("HorseData_7_ParticleAccessory", -1), 2);
    EXPECT_TRUE(Protected().GetBool("HorseData_7_hasWings", false));
    EXPECT_EQ(KeysOfSlot("1").size(), 14u);

    // Slot 1 must keep its 14 keys through both the save and the removal of slot 7.
    manager.RemoveHorseData(7);
    EXPECT_TRUE(KeysOfSlot("7").empty());
    EXPECT_FALSE(manager.HasHorseDataAt(7));
    EXPECT_EQ(KeysOfSlot("1").size(), 14u);
}

TEST_F(HorseDataManagerTest, RecordsLoadBackAfterARestartWithoutTheirGlow) {
    auto record = std::make_shared<HorseData>();
    record->horseBreed = HorseBreed::Horse_Pegasus_Foal;
    record->eyeMaterial = EyeMaterial::Eye11;
    record->hasWings = true;
    // The glow is not among the fourteen keys, so it is lost on a restart and reads false
    // afterwards.
    record->SetEmissive(true);
    HorseDataManager::Instance().AddNewHorseData(19, record);

    // Acts as a restart: the old manager is dropped, and the next Instance() call builds one that
    // can get the record only from storage.
    rt.DropSingles();
    auto loaded = HorseDataManager::Instance().GetHorseData(19);
    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded, record);
    EXPECT_EQ(loaded->stableID, 19);
    EXPECT_EQ(loaded->horseBreed, HorseBreed::Horse_Pegasus_Foal);
    EXPECT_EQ(loaded->eyeMaterial, EyeMaterial::Eye11);
    EXPECT_TRUE(loaded->hasWings);
    EXPECT_FALSE(loaded->Emissive());
}

TEST_F(HorseDataManagerTest, ASlotWithOnlyItsIdLoadsTheDefaultLooks) {
    // A slot counts as present once its id key exists, and looks that are missing take their
    // defaults. Slot 4 has nothing but the id.
    Protected().SetInt("HorseData_4_StableID", 4);
    Protected().SetInt("HorseData_5_StableID", 5);
    // A stored horn of -1 loads as None. Breed 0 is the Pegasus Mustang, so a stored 0 must not be
    // mistaken for a missing key, which would give the Clydesdale.
    Protected().SetInt("HorseData_5_HornMaterial", -1);
    Protected().SetInt("HorseData_5_HorseBreed", 0);
    Protected().SetBool("HorseData_5_hasWings", false);
    auto& manager = HorseDataManager::Instance();
    auto d = manager.GetHorseData(4);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->horseBreed, HorseBreed::Horse_Clydesdale);
    EXPECT_EQ(d->bodyMaterial, BodyMaterial::BAY);
    EXPECT_EQ(d->tailAndManeMaterial, TailAndManeMaterial::BROWN_WHITE);
    EXPECT_EQ(d->eyeMaterial, EyeMaterial::Eye1);
    EXPECT_EQ(d->headAccessory, HeadAccessory::NONE);
    EXPECT_EQ(d->trailAccessory, TrailAccessory::NONE);
    EXPECT_EQ(d->hornMaterial, HornMaterial::None);
    EXPECT_FALSE(d->hasWings);
    auto winged = manager.GetHorseData(5);
    EXPECT_EQ(winged->horseBreed, HorseBreed::Horse_Pegasus_Mustang);
    EXPECT_EQ(winged->hornMaterial, HornMaterial::None);
    EXPECT_FALSE(winged->hasWings);
}

TEST_F(HorseDataManagerTest, KeysWithoutAnIdAndSlotsPastTheStablesAreNeverLoaded) {
    // Slot 2 has a look but no id, and 20 and -1 lie outside the 20 stables, so each is passed
    // over even though it has a key.
    Protected().SetInt("HorseData_2_HorseBreed", 2);
    Protected().SetInt("HorseData_20_StableID", 20);
    Protected().SetInt("HorseData_-1_StableID", -1);
    auto& manager = HorseDataManager::Instance();
    EXPECT_FALSE(manager.HasHorseDataAt(2));
    EXPECT_FALSE(manager.HasHorseDataAt(20));
    EXPECT_FALSE(manager.HasHorseDataAt(-1));
}

TEST_F(HorseDataManagerTest, AStoredLookValueBeyondItsEnumerationIsKeptForTheBody) {
    Protected().SetInt("HorseData_0_StableID", 0);
    // 57 is not a coat, yet loading passes it on unchanged; the material holder gives the first
    // coat for values past the end of its list.
    Protected().SetInt("HorseData_0_BodyMaterial", 57);
    EXPECT_EQ(static_cast<int>(HorseDataManager::Instance().GetHorseData(0)->bodyMaterial), 57);
}

TEST_F(HorseDataManagerTest, AddingToAnOccupiedSlotIsRefused) {
    auto& manager = HorseDataManager::Instance();
    auto first = std::make_shared<HorseData>();
    manager.AddNewHorseData(2, first);
    auto second = std::make_shared<HorseData>();
    second->horseBreed = HorseBreed::Horse_Friesian;
    manager.AddNewHorseData(2, second);
    EXPECT_EQ(manager.GetHorseData(2), first);
    EXPECT_EQ(Protected().GetInt("HorseData_2_HorseBreed", -1), static_cast<int>(HorseBreed::Horse_Clydesdale));
    // The refused record keeps the default id of -1, so a refusal leaves the caller's object as it
    // was.
    EXPECT_EQ(second->stableID, -1);
}

TEST_F(HorseDataManagerTest, RecordsOfNoStableSlotAreNeitherCachedNorStored) {
    auto& manager = HorseDataManager::Instance();
    auto story = std::make_shared<HorseData>();
    // A new record has the id -1, which is no slot, so saving it writes nothing.
    manager.SaveHorseData(story);
    manager.AddNewHorseData(20, std::make_shared<HorseData>());
    manager.AddNewHorseData(-1, std::make_shared<HorseData>());
    manager.ChangeHorseData(25, std::make_shared<HorseData>());
    EXPECT_FALSE(manager.HasHorseDataAt(-1));
    EXPECT_FALSE(manager.HasHorseDataAt(20));
    EXPECT_FALSE(manager.HasHorseDataAt(25));
    EXPECT_TRUE(Protected().Keys().empty());
}

TEST_F(HorseDataManagerTest, ChangeCachesWithoutStoringAndClearEmptiesTheCache) {
    auto& manager = HorseDataManager::Instance();
    manager.ChangeHorseData(6, std::make_shared<HorseData>());
    EXPECT_TRUE(manager.HasHorseDataAt(6));
    EXPECT_FALSE(Protected().HasKey("HorseData_6_StableID"));

    manager.AddNewHorseData(8, std::make_shared<HorseData>());
    // Clearing affects memory alone: slot 8 is gone from the cache while its key stays, and the
    // lookup does not read it back.
    manager.ClearCachedHorseData();
    EXPECT_FALSE(manager.HasHorseDataAt(6));
    EXPECT_FALSE(manager.HasHorseDataAt(8));
    EXPECT_TRUE(Protected().HasKey("HorseData_8_StableID"));
}

TEST_F(HorseDataManagerTest, SettingTheGlowWritesADebugLine) {
    HorseData d;
    d.SetEmissive(true);
    EXPECT_TRUE(rt.Logs().Contains("Emission value = True"));
    d.SetEmissive(false);
    EXPECT_TRUE(rt.Logs().Contains("Emission value = False"));
}

TEST(HorseDataNames, MemberNamesAsText) {
    EXPECT_EQ(MemberName(HorseBreed::Horse_Pegasus_Foal), "Horse_Pegasus_Foal");
    EXPECT_EQ(MemberName(BodyMaterial::NEWBODY7), "NEWBODY7");
    EXPECT_EQ(MemberName(TailAndManeMaterial::BROWN_WHITE), "BROWN_WHITE");
    // Values outside an enumeration, above or below, give an empty text, so callers can test for
    // that.
    EXPECT_EQ(MemberName(static_cast<HorseBreed>(9)), "");
    EXPECT_EQ(MemberName(static_cast<BodyMaterial>(-1)), "");
}

}
}
