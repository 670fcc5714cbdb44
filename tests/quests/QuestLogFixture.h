/*
 * Sets up the main scene for tests of the quest log. SetUp only registers how the scenes are
 * built; the building happens when LoadMain loads "MainScene", and the flag for the recording
 * shell is read at that point. The recording shell notes what it is asked to open and really opens
 * or closes the quest log, so that the log's own code runs. The helpers then read what the player
 * would see from the objects in the scene.
 */
#pragma once

#include "tests/quests/QuestsFixture.h"
#include "tests/support/KeptSoundManager.h"
#include "tests/support/ModerationFixture.h"
#include "tests/support/PanelWindows.h"
#include "tests/support/SourceRoot.h"

#include "core/flow/StateDDOL.h"
#include "core/flow/TransDDOL.h"
#include "core/hub/MainViewShop.h"
#include "core/sound/SoundManager.h"
#include "horses/feeding/FoodBank.h"
#include "mainscene/levelup/HorseCloseUpView.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/shell/MainViewShell.h"
#include "mainscene/shell/QuestAchievedNotice.h"
#include "quests/log/QuestController.h"
#include "quests/log/QuestNotifier.h"
#include "quests/log/QuestPanel.h"
#include "quests/log/QuestsUI.h"
#include "scenes/BootScenes.h"
#include "ui/UIFramework.h"

#include "core/bars/BarDisplay.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <filesystem>
#include <string>
#include <vector>

namespace queststest {

using namespace QuillmoorGames::Stallwend::MainScene;

// The main view shell's side of the log, recorded: what it was asked to open, in order.
class RecordingShell : public engine::Behaviour, public MainViewShell, public HorseCloseUpView, public MainViewShop {
public:
    // Holds one word for each recorded request, in the order they came. Overrides with an empty
    // body leave no trace here, so a test cannot tell whether they were called.
    std::vector<std::string> calls;
    engine::Event<> questLogShown, claimQuestShown, returned;
    // Tests set these two flags to pretend that another view is open. With both false, the shell
    // reports the plain main view.
    bool followView = false, stableView = false;

    void ShowQuestsUI() override {
        calls.push_back("showQuests");
        // The request is recorded even when the scene has no quest log; the panel is opened only
        // if one is found.
        if (auto* log = FindObjectOfType<QuestsUI>()) test::OpenPanel(*log, [log] { log->Show(); });
    }
    void HideQuestsUI() override {
        calls.push_back("hideQuests");
        if (auto* log = FindObjectOfType<QuestsUI>()) test::ClosePanel(*log, [log] { log->Hide(); });
    }
    void ShowEventsUI() override { calls.push_back("showEvents"); }
    void HideEventsUI() override {}
    void ShowClaimDropUI() override { calls.push_back("claimDrop"); }
    void ShowClaimDropUIWhenFree() override { calls.push_back("claimDrop when free"); }
    void HideClaimDropUI() override {}
    void ShowMenuUI() override {}
    void HideMenuUI() override {}
    void ShowShopUI() override { calls.push_back("shop"); }
    void HideStablesView() override { calls.push_back("hideStables"); }
    bool InMainViewNoMenuShowing() const override { return !followView && !stableView; }
    bool InHorseFollowView() const override { return followView; }
    bool ShowingStableView() const override { return stableView; }
    // The three events are handed out as references to the public fields, so a test can raise them
    // itself and the listeners respond as they would to a real shell.
    engine::Event<>& QuestLogShown() override { return questLogShown; }
    engine::Event<>& ClaimQuestShown() override { return claimQuestShown; }
    engine::Event<>& ReturnedToMainViewUI() override { return returned; }
    void ShowHorseCloseUpView() override { calls.push_back("closeUp"); }
    void ShowGemIAP() override { calls.push_back("gemShop"); }
    void ShowHorseshoeIAP() override { calls.push_back("horseshoeShop"); }
    void ShowPrizeUI() override {}
    void ShowPrizeUIForHorse(int) override {}
    void ShowPrizeUIWhenFree(int) override {}
};

// The game's "MainScene" (with the quest log, the stand-in button and notice) over the test's
// farms, with the game's terms, a kept router, state and sound manager, and, when asked, a
// recording shell on "Scripts".
class QuestLogScene : public QuestsScene {
public:
    // Has to be set before LoadMain, because the scene's builder looks at it while loading.
    // Without it Shell() has nothing to find.
    bool withShell = false;

    static std::filesystem::path Content() {
        return test::L10nFolder();
    }

    void SetUp() override {
        QuestsScene::SetUp();
        test::UseModerationFixture(game.runtime());
        Protected().SetBool("TrailAwarded", false);
        EXPECT_TRUE(game.runtime().Single<engine::l10n::Localization>().LoadFolder(Content()));
        // The builder runs on each load of "MainScene", so what it adds to the scene is made
        // afresh every time.
        game.runtime().GetSceneManager().Register("MainScene", [this](engine::Scene& scene) {
            // The kept object outlives a change of scene. This check stops a second load from
            // adding another router, state and sound manager beside the first.
            if (!TransDDOL::Instance()) {
                auto& sound = test::AddKeptSoundManager();
                engine::GameObject& keep = sound.gameObject();
                // Each of these sound fields gets a short clip with its own name, so a test can
                // tell by the name which sound was played.
                for (auto [clip, name] : {std::pair{&sound.gainXP, "gainXP"}, {&sound.counterIncrement, "counter"},
                                          {&sound.forwardButton, "forward"}, {&sound.showInfo, "showInfo"}})
                    *clip = engine::audio::AudioClip::Create(name, 0.1f);
                keep.AddComponent<TransDDOL>();
                keep.AddComponent<StateDDOL>();
            }
            // The kept objects are made first, so they are there for anything in the scene that
            // looks for them while it is built.
            stallwend::scenes::BuildMainScene(scene);
            if (withShell) {
                // The recording shell stands in for the real one, which leaves at once; the
                // quest-achieved notice the real one would make is made here.
                engine::GameObject& scripts = *engine::GameObject::FindWithTag("Scripts");
                // The replacement goes on the same tagged object as the real shell, so code that
                // looks for a shell on "Scripts" finds the recording one.
                engine::Object::Destroy(scripts.GetComponent<MainViewGUICallerScript>());
                scripts.AddComponent<RecordingShell>();
                // The notice is placed under the root that holds the quest log, which exists only
                // after the scene has been built.
                engine::Object::Instantiate(QuestAchievedNotice::TEMPLATE, &game.Find<QuestsUI>()->transform().root());
            }
        });
        // A bare scene with a single object is enough for the game to pass through "Trans" on its
        // way elsewhere.
        game.runtime().GetSceneManager().Register("Trans", [](engine::Scene&) { engine::GameObject::Create("Loading"); });
    }

    // A failed ASSERT leaves only this function, not the test that called it, so the test goes on
    // after a failed load.
    void LoadMain() { ASSERT_TRUE(game.LoadScene("MainScene")); }

    QuestsUI& Log() { return *game.Find<QuestsUI>(); }
    QuestController& Controller() { return *game.Find<QuestController>(); }
    QuestNotifier& Notice() { return *game.Find<QuestNotifier>(); }
    RecordingShell& Shell() { return *game.Find<RecordingShell>(); }
    UIFramework& Framework() { return *game.Find<UIFramework>(); }
    FoodBank& Food() { return *Hub().Model<FoodBank>(); }
    // The panels' own objects are not what is switched: the first child holds the visible part,
    // and its active flag tells whether the panel shows. The reward row and the notice work the
    // same way.
    bool LogShowing() { return Log().transform().GetChild(0)->gameObject().activeSelf(); }
    bool RewardRowShowing() { return Framework().reward->transform().GetChild(0)->gameObject().activeSelf(); }
    bool NoticeShowing() { return Notice().transform().GetChild(0)->gameObject().activeSelf(); }
    std::vector<QuestPanel*> Rows() { return Controller().GetQuestPanels(); }
    std::string Toast() {
        // The toast's label is two levels down, the first child of the first child, so the order
        // of children in that panel matters here.
        return Framework().info->transform().GetChild(0)->GetChild(0)->GetComponent<engine::ui::UILabel>()->text();
    }
    std::string Text(const engine::Ref<DynamicLocalizedUILabel>& label) { return label->UiLabel()->text(); }
    bool Shows(const engine::Ref<engine::ui::UIButton>& button) { return button->gameObject().activeSelf(); }
    // Stored before the scene loads; the horseshoes too, so that no first-run amounts replace them.
    void StoreGems(int gems) {
        // The gem amount varies by test, while the horseshoes are fixed at 1000 to give a known
        // starting balance.
        Protected().SetInt("Horseshoes", 1000);
        Protected().SetInt("Gems", gems);
    }
    int GlobalXP() { return Protected().GetInt("GlobalXP", 0); }
    // This is the engine's running time in seconds, not the date and time of the game's clock.
    double Now() { return game.runtime().GetTime().time(); }
};

}
