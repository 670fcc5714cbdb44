/*
 * Drives the stables' equip view through taps and camera moves, then checks its tiles against the
 * horse record, the stored keys and the sounds. A test writes horses, levels and unlocks first and
 * then calls Load and OpenView, since the tiles are built from what is stored by then. Horses and
 * their unlocks share one slot number, while a tile is addressed by its index in equipPanels. Two
 * later tests follow the flashing of the XP bar, which depends on the prizes waiting for a horse.
 * The model rotator is tested apart, in a small scene of its own.
 */
#include "tests/mainscene/StablesFixture.h"

#include "core/effects/ChangeRenderQueue.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "horses/bodies/HorseBody.h"
#include "horses/records/UnlockedAccessoryHolder.h"
#include "mainscene/equip/EquipItemPanel.h"
#include "mainscene/equip/EquipUI.h"
#include "mainscene/equip/UIModelRotator.h"

#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

namespace stablestest {
namespace {

// The helpers look up the view and its tiles again on each call, so they still work after the grid
// has been rebuilt, when a kept tile reference would be stale.
class EquipTest : public StablesScene {
protected:
    EquipUI& Equip() { return *game.Find<EquipUI>(); }
    EquipItemPanel& Tile(std::size_t i) { return *Equip().equipPanels.at(i); }
    engine::Color Tint(std::size_t i) { return Tile(i).equipButton->GetComponent<engine::ui::UISprite>()->color; }
    std::string Name(std::size_t i) { return Tile(i).nameLabel->UiLabel()->visibleText(); }
    void Unlock(int slot, AccessoryType type, int value) {
        UnlockedAccessoryHolder::Instance().UnlockItemForHorse(slot, Accessory(type, value));
    }
    std::shared_ptr<HorseData> Record(int slot) { return HorseDataManager::Instance().GetHorseData(slot); }
};

// The unlocks go in as 6 then 2 but the tiles come out as 2 then 6, so tile 1 is the mask not yet
// worn. The first tap goes straight from Mask2 to Mask6, with no tap to take the old one off, and
// both tints must follow. The second tap hits the worn tile and leaves NONE, stored as 0.
TEST_F(EquipTest, TappingATileWearsItsAccessoryAndTappingItAgainTakesItOff) {
    StoreHorsesAtHome({0});
    Record(0)->headAccessory = HeadAccessory::Mask2;
    HorseDataManager::Instance().SaveHorseData(Record(0));
    Unlock(0, AccessoryType::HEAD, 6);
    Unlock(0, AccessoryType::HEAD, 2);
    Load();
    OpenView();
    // The shell's open of the view plays the forward sound once; the tiles' taps come after.
    const int opened = Plays("forward");
    ASSERT_EQ(Equip().equipPanels.size(), 2u);
    EXPECT_EQ(Tile(0).Accessory(), Accessory(AccessoryType::HEAD, 2));
    EXPECT_EQ(Tile(1).Accessory(), Accessory(AccessoryType::HEAD, 6));
    EXPECT_EQ(Name(0), "White Mask");
    EXPECT_EQ(Name(1), "Spotty Mask");
    EXPECT_EQ(Tint(0), Tile(0).equippedColour);
    EXPECT_EQ(Tint(1), engine::Color::white);

    ASSERT_TRUE(game.Tap(Tile(1).gameObject()));
    EXPECT_EQ(Record(0)->headAccessory, HeadAccessory::Mask6);
    EXPECT_EQ(StableIn(0)->Horse->GetHorseData()->headAccessory, HeadAccessory::Mask6);
    // The default of -1 tells a key that was not written from a stored 0, which stands for NONE
    // further down.
    EXPECT_EQ(Protected().GetInt("HorseData_0_HeadAccessory", -1), 6) << "stored at once";
    EXPECT_EQ(Tint(1), Tile(1).equippedColour);
    EXPECT_EQ(Tint(0), engine::Color::white);
    EXPECT_EQ(Plays("forward"), opened + 1);

    ASSERT_TRUE(game.Tap(Tile(1).gameObject()));
    EXPECT_EQ(Record(0)->headAccessory, HeadAccessory::NONE);
    EXPECT_EQ(Protected().GetInt("HorseData_0_HeadAccessory", -1), 0);
    EXPECT_EQ(Tint(0), engine::Color::white);
    EXPECT_EQ(Tint(1), engine::Color::white);
    EXPECT_EQ(Plays("forward"), opened + 2);
}

// A horse cannot be without eyes, so taking a pair off means going back to Eye1. Eye values count
// from zero and their names from one: the unlock with value 3 is the tile for Eye4, which is why
// it starts out tinted. Masks differ, with value 6 for Mask6.
TEST_F(EquipTest, TappingTheWornEyeTileGivesTheHorseItsDefaultEyesBack) {
    StoreHorsesAtHome({0});
    Record(0)->eyeMaterial = EyeMaterial::Eye4;
    Unlock(0, AccessoryType::EYE, 3);
    Load();
    OpenView();
    ASSERT_EQ(Equip().equipPanels.size(), 1u);
    EXPECT_EQ(Name(0), "Grey Eyes");
    EXPECT_EQ(Tint(0), Tile(0).equippedColour);
    ASSERT_TRUE(game.Tap(Tile(0).gameObject()));
    EXPECT_EQ(Record(0)->eyeMaterial, EyeMaterial::Eye1);
    EXPECT_EQ(Tint(0), engine::Color::white);
}

TEST_F(EquipTest, EachTileShowsACopyDrawnOverThePanelTheLegWrapsBoth) {
    StoreHorsesAtHome({0});
    Unlock(0, AccessoryType::LEG, 1);
    Unlock(0, AccessoryType::EYE, 2);
    Load();
    OpenView();
    ASSERT_EQ(Equip().equipPanels.size(), 2u);
    engine::Transform& wraps = *Tile(0).itemSpawnPos;
    ASSERT_EQ(wraps.childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* queue = wraps.GetChild(i)->GetComponent<ChangeRenderQueue>();
        ASSERT_NE(queue, nullptr);
        EXPECT_EQ(queue->renderQueueValue, 3002);
    }
    EXPECT_EQ(Tile(1).itemSpawnPos->GetComponentsInChildren<ChangeRenderQueue>().size(), 0u)
        << "an eye has no copy to draw";
    EXPECT_EQ(Name(1), "Sky Blue Eyes");
}

// The position in the stored list gives the slot, so the second horse is slot 1, with one unlock
// against the two of slot 0. The grid has to shrink, which shows that old tiles are removed and
// not merely added to.
TEST_F(EquipTest, AnotherStablesHorseRebuildsTheGridFromItsUnlocksAndScrollsBackToTheStart) {
    StoreLevel(2);
    StoreHorsesAtHome({0, 3});
    Unlock(0, AccessoryType::HEAD, 1);
    Unlock(0, AccessoryType::TAIL, 2);
    Unlock(1, AccessoryType::TRAIL, 4);
    Load();
    OpenView();
    ASSERT_EQ(Equip().equipPanels.size(), 2u);
    auto& scroll = *Equip().equipScrollView;
    const engine::Vector3 start = scroll.transform().localPosition();
    scroll.MoveRelative(engine::Vector3(-150, 0, 0));
    Camera().MoveToStable(1);
    game.RunFor(3);
    ASSERT_EQ(Equip().equipPanels.size(), 1u);
    EXPECT_EQ(Tile(0).Accessory(), Accessory(AccessoryType::TRAIL, 4));
    EXPECT_EQ(Equip().currentHorseID, 1);
    EXPECT_EQ(scroll.transform().localPosition(), start);
    // The scroll position lives in two places, the transform and the panel's clip offset.
    // Resetting one without the other would leave the tiles clipped at the wrong place.
    EXPECT_EQ(scroll.GetComponent<engine::ui::UIPanel>()->clipOffset, engine::Vector2::zero);
    EXPECT_EQ(GameObject::Find("UI Root/EquipPanel/EquipScroll/EquipGrid")->transform().childCount(), 1)
        << "the old tiles are gone from the grid";
}

TEST_F(EquipTest, AHorseWithNothingUnlockedGetsNoTilesAndThePanelMovesOut) {
    StoreHorsesAtHome({0});
    Load();
    OpenView();
    EXPECT_TRUE(Equip().equipPanels.empty());
    EXPECT_FALSE(GameObject::Find("UI Root/EquipPanel/EquipScroll"));
}

// Reads a missing indicator or tween as not flashing instead of following a null pointer. A tween
// that is enabled but does not loop does not count either.
bool Flashing() {
    auto* indicator = GameObject::Find("UI Root/Bars/HorseXPBar/HorseXPIndicator");
    auto* tween = indicator ? indicator->GetComponent<engine::ui::TweenAlpha>() : nullptr;
    return tween && tween->enabled() && tween->style == engine::ui::UITweener::Style::Loop;
}

// Changing pending tells nobody by itself; the bar looks again on a level-up, on the unlocked
// event or on a camera snap. A level-up also sets which horse is asked about, so raising slot 1
// stops the flashing while slot 0 still has a prize waiting.
TEST_F(EquipTest, TheXPBarFlashesWhileAPrizeWaitsForTheHorseInQuestion) {
    withPrizes = true;
    StoreLevel(2);
    StoreHorsesAtHome({0, 3});
    duringBuild = [] { engine::Object::FindObjectOfType<StandInPrizes>()->pending = {0}; };
    Load();
    game.RunFrames(1);
    EXPECT_TRUE(Flashing()) << "the selected horse has one waiting";

    Hub().XpAndLevelBank().IncreaseHorseLevel(1);
    EXPECT_FALSE(Flashing()) << "slot 1 has nothing waiting";
    Prizes().pending = {0, 1};
    Hub().XpAndLevelBank().IncreaseHorseLevel(1);
    EXPECT_TRUE(Flashing());

    Prizes().pending.clear();
    Prizes().unlocked.Raise();
    EXPECT_FALSE(Flashing()) << "the draw took the last one";

    Prizes().pending = {1};
    OpenView();
    Camera().MoveToStable(1);  // a glide raises CameraSnapped once
    EXPECT_TRUE(Flashing());
    // The two horses fill places 0 and 1, so place 2 has no horse to ask about. A bar that looked
    // at the cleared list anyway would stop flashing here.
    Camera().SetCameraPosition(2);  // an empty place
    Camera().Refresh();
    Prizes().pending.clear();
    Camera().CameraSnapped.Raise();
    EXPECT_TRUE(Flashing()) << "over an empty place nothing changes";
}

TEST_F(EquipTest, WithoutAPrizeDrawNothingWaitsAndTheBarDoesNotFlash) {
    withoutPrizeDraw = true;
    StoreHorsesAtHome({0});
    Load();
    Hub().XpAndLevelBank().IncreaseHorseLevel(0);
    EXPECT_FALSE(Flashing());
}

class RotatorTest : public ::testing::Test {
protected:
    test::TestGame game;
    GameObject* model = nullptr;
    UIModelRotator* rotator = nullptr;

    void SetUp() override {
        game.runtime().GetSceneManager().Register("Panel", [this](engine::Scene&) {
            model = &GameObject::Create("Model");
            model->transform().SetLocalRotation(engine::Quaternion::Euler(0, 30, 0));
            rotator = &GameObject::Create("DragArea").AddComponent<UIModelRotator>();
            rotator->target = &model->transform();
        });
        ASSERT_TRUE(game.LoadScene("Panel"));
        game.RunFrames(1);
    }
    // Degrees between the model and a yaw, zero when it faces exactly there. Comparing quaternions
    // avoids the wrap of Euler angles, where -120 and 240 are one direction.
    float Angle(float yaw) {
        return engine::Quaternion::Angle(model->transform().localRotation(), engine::Quaternion::Euler(0, yaw, 0));
    }
};

TEST_F(RotatorTest, DraggingRightTurnsTheModelTheNegativeWayByTheTurnSpeed) {
    EXPECT_NEAR(rotator->targetYRot, 30, 1e-3);
    // A drag of 100 turns the model by -150, or 1.5 degrees a unit, from 30 to -120; the vertical
    // 40 plays no part. The drag of -20 then gives 30 back, which ends at -90.
    rotator->OnDrag(engine::Vector2(100, 40));
    EXPECT_NEAR(Angle(30 - 150), 0, 0.01);
    rotator->OnDrag(engine::Vector2(-20, 0));
    EXPECT_NEAR(Angle(30 - 150 + 30), 0, 0.01);
}

TEST_F(RotatorTest, SmoothingTurnsPartWayEachDragAndAPausedGameDoesNotTurn) {
    rotator->m_TurnSmoothing = 6;
    rotator->OnDrag(engine::Vector2(100, 0));
    EXPECT_GT(Angle(30), 1.0f);
    EXPECT_GT(Angle(-120), 1.0f) << "only part of the way";
    // This partly turned pose is the reference for both later checks, since neither the paused nor
    // the inactive drag may move the model.
    const engine::Quaternion before = model->transform().localRotation();
    engine::Time::Current().SetTimeScale(0);
    rotator->OnDrag(engine::Vector2(100, 0));
    EXPECT_NEAR(engine::Quaternion::Angle(model->transform().localRotation(), before), 0, 1e-3);
    model->SetActive(true);
    rotator->gameObject().SetActive(false);
    // Time runs again before the last drag, so it is the inactive drag area and not the pause that
    // has to stop the turn.
    engine::Time::Current().SetTimeScale(1);
    rotator->OnDrag(engine::Vector2(100, 0));
    EXPECT_NEAR(engine::Quaternion::Angle(model->transform().localRotation(), before), 0, 1e-3)
        << "an inactive panel does not turn its model";
}

}
}
