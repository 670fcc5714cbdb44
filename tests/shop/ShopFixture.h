#pragma once

#include "tests/support/SourceRoot.h"
#include "tests/support/TestGame.h"
#include "tests/support/ShownObjects.h"

#include "core/flow/StateDDOL.h"
#include "core/flow/TransDDOL.h"
#include "core/hub/OversightModel.h"
#include "core/sound/SoundManager.h"
#include "core/tables/DifficultyCurves.h"
#include "core/time/TimeProvider.h"
#include "mainscene/stables/StablesModel.h"
#include "scenes/BootScenes.h"
#include "scenes/PlayScaffold.h"
#include "shop/horses/ShopController.h"
#include "shop/offers/OfferController.h"
#include "shop/offers/OfferUI.h"
#include "shop/offers/SegmentationController.h"
#include "shop/packages/IAPProductMethods.h"
#include "ui/UIFramework.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/device/AppStore.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

#include <string>

namespace shoptest {

using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;
using QuillmoorGames::TimeProvider;

// The game's "MainScene" with the game's content (terms and store products) and a kept sound
// manager and router, as a booted game has them. Tests store the profile first, then Load.
class ShopScene : public ::testing::Test {
protected:
    test::TestGame game;

    void SetUp() override {
        ASSERT_TRUE(stallwend::scenes::LoadBootContent(game.runtime(), test::SourceFile("content")));
        // A returning player by default: the tutorial is done, the game proper reached.
        Plain().SetString("Mode", "Game");
        Protected().SetBool("TutorialIsComplete", true);
        Protected().SetBool("TrailAwarded", false);
        // A named profile, so a test that puts it back in the tutorial finds a tutorial to run.
        Arrays().SetBool("PlayerNameSet", true);
    }

    void Load() {
        game.runtime().GetSceneManager().Register("MainScene", [](engine::Scene& scene) {
            if (!TransDDOL::Instance()) {
                engine::GameObject& keep = engine::GameObject::Create("ScriptsDDOL");
                keep.tag = "ScriptsDDOL";
                keep.AddComponent<engine::audio::AudioSource>();
                keep.AddComponent<engine::audio::AudioSource>();
                auto& sound = keep.AddComponent<SoundManager>();
                sound.backButton = engine::audio::AudioClip::Create("back", 0.1f);
                sound.spendGems = engine::audio::AudioClip::Create("spendGems", 0.1f);
                keep.AddComponent<TransDDOL>();
                keep.AddComponent<StateDDOL>();
            }
            stallwend::scenes::BuildMainScene(scene);
        });
        game.runtime().GetSceneManager().Register("Trans", [](engine::Scene&) { engine::GameObject::Create("Loading"); });
        ASSERT_TRUE(game.LoadScene("MainScene"));
    }

    engine::prefs::ProtectedStore& Protected() { return game.runtime().GetProtectedPrefs(); }
    engine::prefs::PlainStore& Plain() { return game.runtime().GetPrefs(); }
    engine::prefs::ArrayStore& Arrays() { return game.runtime().GetArrayPrefs(); }
    engine::device::AppStore& Store() { return game.runtime().Single<engine::device::AppStore>(); }
    OversightModel& Hub() { return *game.Find<OversightModel>(); }
    ShopController& Shop() { return *game.Find<ShopController>(); }
    OfferController& Offers() { return *game.Find<OfferController>(); }
    OfferUI& Panel() { return *game.Find<OfferUI>(); }
    IAPProductMethods& Methods() { return *game.Find<IAPProductMethods>(); }
    StablesModel& Stables() { return *Hub().Model<StablesModel>(); }
    UIFramework& Framework() { return *game.Find<UIFramework>(); }

    void StoreLevel(int level) { Protected().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[level - 1]); }
    // The toast's text; empty while none shows. Each check lets the toast go before the next.
    std::string TakeToast() {
        if (Framework().canShowInfo()) return {};
        std::string text =
            Framework().info->transform().GetChild(0)->GetChild(0)->GetComponent<engine::ui::UILabel>()->text();
        game.RunFor(5);
        return text;
    }
    // The text the label at that path shows; empty when it is not drawn.
    static std::string Shown(const std::string& path) { return test::ShownText(path); }
    static bool Active(const std::string& path) { return test::IsShown(path); }
    // Both grids rebuilt, as the first opening of the shop has them: neither flag is set after.
    void RebuildShop() {
        Shop().RefreshNormalHorsePanels();
        Shop().RefreshVIPHorsesIfRequired();
        game.RunFor(0.2);
        ASSERT_FALSE(Shop().normalPanelsrequireUpdating());
        ASSERT_FALSE(Shop().vipGridRequiresUpdating());
    }
    // Fills every stable the player can add, so that no grant can add one.
    void UseUpStables() {
        while (Stables().AddStable()) {
        }
    }
};

}
