#include "engine/prefs/ChangeGroup.h"
#include "engine/prefs/Stores.h"

#include "tests/engine/ui/UITestWorld.h"
#include "tests/support/TransactionLog.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UIScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::prefs {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// The keys each transaction set, removed ("-key") or wiped ("*"), in its order.
std::vector<std::vector<std::string>> Transactions(const test::TransactionLog& log) {
    std::vector<std::vector<std::string>> all;
    for (const PrefBatch& batch : log.SinceMark()) {
        std::vector<std::string> keys;
        if (batch.wipe) keys.push_back("*");
        for (const auto& key : batch.remove) keys.push_back("-" + key);
        for (const auto& [key, value] : batch.set) keys.push_back(key);
        all.push_back(std::move(keys));
    }
    return all;
}

class ChangeGroups : public ::testing::Test {
protected:
    test::TransactionLog* log = new test::TransactionLog;
    PlainStore store{std::unique_ptr<PrefsBackend>(log), PrefMap{}};
};

// Outside a group every change is its own transaction; inside one (groups nest) the changes
// wait until the outermost ends and go as one, each key with its latest value, while reads see
// them at once.
TEST_F(ChangeGroups, ChangesInAGroupGoTogetherWhenTheOutermostEndsAndReadsSeeThemAtOnce) {
    store.SetInt("Gone", 1);
    store.SetInt("Horseshoes", 100);
    EXPECT_EQ(Transactions(*log).size(), 2u) << "one each, outside a group";
    log->Mark();
    {
        ChangeGroup action(store);
        store.SetInt("Horseshoes", 40);
        store.DeleteKey("Gone");
        {
            ChangeGroup inner(store);
            store.SetString("StableUpgradeEnd", "12/18/2026 2:03:27 PM");
            store.SetInt("Horseshoes", -560);
        }
        EXPECT_TRUE(log->SinceMark().empty()) << "nothing before the outermost group ends";
        EXPECT_EQ(store.GetInt("Horseshoes"), -560);
        EXPECT_FALSE(store.HasKey("Gone"));
        store.SetFloat("Speed", 1.5f);
    }
    EXPECT_THAT(Transactions(*log), ElementsAre(ElementsAre("-Gone", "Horseshoes", "Speed", "StableUpgradeEnd")));
    EXPECT_THAT(log->Held(), UnorderedElementsAre(Pair("Horseshoes", PrefValue{-560}), Pair("Speed", PrefValue{1.5f}),
                                                  Pair("StableUpgradeEnd", PrefValue{std::string("12/18/2026 2:03:27 PM")})));
}

// A wipe in a group goes first and takes what the group set before it; what came after stays.
// A group that changes nothing (values set to what they hold) writes nothing.
TEST_F(ChangeGroups, AWipeInAGroupGoesFirstAndAGroupThatChangesNothingWritesNothing) {
    store.SetInt("Old", 1);
    log->Mark();
    {
        ChangeGroup action(store);
        store.SetInt("Before", 2);
        store.DeleteAll();
        store.SetString("Platform", "Android");
    }
    ASSERT_EQ(log->SinceMark().size(), 1u);
    EXPECT_TRUE(log->SinceMark()[0].wipe);
    EXPECT_THAT(Transactions(*log), ElementsAre(ElementsAre("*", "Platform")));
    EXPECT_THAT(log->Held(), UnorderedElementsAre(Pair("Platform", PrefValue{std::string("Android")})));

    log->Mark();
    {
        ChangeGroup nothing(store);
        store.SetString("Platform", "Android");
    }
    EXPECT_TRUE(log->SinceMark().empty());
}

// What a frame's callbacks and routines write, what a tap handled between frames writes, what a
// scene's first callbacks write when it loads between frames, and what the game writes as it
// quits: each is one transaction.
class FrameChanges : public ::testing::Test {
protected:
    test::TransactionLog* log = new test::TransactionLog;
    std::shared_ptr<Stores> stores =
        std::make_shared<Stores>(std::make_unique<PlainStore>(std::unique_ptr<PrefsBackend>(log), PrefMap{}),
                                 DeviceKey::Random());
    uitest::UIWorld ui{stores};
};

// Writes values in each of its callbacks, the way the game's components keep their state.
class Writer : public Behaviour {
public:
    void Awake() override { Plain().SetInt("Awake", 1); }
    void Start() override { Plain().SetInt("Start", 1); }
    void Update() override {
        if (!writing) return;
        Plain().SetInt("Horseshoes", Plain().GetInt("Horseshoes") - 600);
        StartCoroutine(Later());
    }
    void LateUpdate() override {
        if (writing) runtime().GetProtectedPrefs().SetInt("Gems", 3);
        writing = false;
    }
    void OnApplicationQuit() override {
        Plain().SetString("LastQuit", "now");
        Plain().SetInt("Quits", Plain().GetInt("Quits") + 1);
    }
    Routine Later() {
        Plain().SetString("UpgradeEnd", "soon");
        co_return;
    }
    bool writing = false;

private:
    PlainStore& Plain() { return runtime().GetPrefs(); }
};

TEST_F(FrameChanges, EachFrameEachTapBetweenFramesEachLoadAndTheQuitIsOneTransaction) {
    // A tap handled between frames, as the front end and the tests tap: its list's changes together.
    auto& upgrade = ui.Button("Upgrade", {0, 0, 0});
    PlainStore& plain = ui.rt.GetPrefs();
    upgrade.onClick.Add([&] {
        plain.SetInt("Horseshoes", plain.GetInt("Horseshoes", 4000) - 600);
        plain.SetString("UpgradeEnd", "later");
    });
    upgrade.onClick.Add([&] { plain.SetInt("StableLevel", plain.GetInt("StableLevel", 1) + 1); });
    log->Mark();
    ASSERT_TRUE(ui.events.TapObject(upgrade.gameObject()));
    EXPECT_THAT(Transactions(*log), ElementsAre(ElementsAre("Horseshoes", "StableLevel", "UpgradeEnd"))) << "the tap";
    log->Mark();
    ui.events.Tap(uitest::UIWorld::Screen(0, 0));
    EXPECT_THAT(Transactions(*log), ElementsAre(ElementsAre("Horseshoes", "StableLevel"))) << "a tap at a point";
    log->Mark();
    ASSERT_TRUE(ui::UIScreen::TapButton("Upgrade"));
    EXPECT_THAT(Transactions(*log), ElementsAre(ElementsAre("Horseshoes", "StableLevel"))) << "the front end's tap";

    ui.rt.GetSceneManager().Register("Stable", [](Scene&) { GameObject::Create("Writer").AddComponent<Writer>(); });
    log->Mark();
    ui.rt.GetSceneManager().LoadScene("Stable");
    EXPECT_THAT(Transactions(*log), ElementsAre(ElementsAre("Awake", "Start"))) << "the load";

    auto* writer = Object::FindObjectOfType<Writer>();
    ASSERT_NE(writer, nullptr);
    log->Mark();
    writer->writing = true;
    ui.Frames(1);
    EXPECT_THAT(Transactions(*log),
                ElementsAre(ElementsAre("Horseshoes", "UpgradeEnd", "protected-keys", "protected:Gems")))
        << "the frame";
    log->Mark();
    ui.Frames(3);
    EXPECT_TRUE(log->SinceMark().empty()) << "frames that change nothing write nothing";

    log->Mark();
    ui.rt.SendApplicationQuit();
    EXPECT_THAT(Transactions(*log), ElementsAre(ElementsAre("LastQuit", "Quits"))) << "the quit";
}

}
}
