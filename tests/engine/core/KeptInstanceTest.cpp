/*
 * Checks how one instance of a part type is registered per runtime and reached through
 * KeptInstance. Scene builders add parts whose Awake either claims the place, where the first copy
 * wins, or sets it, where the latest does. Get reads what is registered, while Find also searches
 * the live objects and registers what it finds. Each LoadScene runs its builder again and so makes
 * a new copy, which is how the tests bring in rivals.
 */
#include "tests/engine/core/CoreTest.h"

#include "engine/core/KeptInstance.h"
#include "engine/core/Transform.h"

namespace engine::coretest {
namespace {

// A part a runtime keeps one of across scene loads.
class Keeper : public Behaviour {
public:
    void Awake() override { claimed = KeptInstance<Keeper>::Claim(*this); }
    bool claimed = false;
};

// A scene holder that others reach as its instance.
class Holder : public Behaviour {
public:
    // Unlike Claim, Set takes the place from the holder before it, which stays alive.
    void Awake() override { KeptInstance<Holder>::Set(*this); }
};

class KeptInstanceTest : public CoreTest {
protected:
    SceneManager& scenes = rt.GetSceneManager();

    void SetUp() override {
        scenes.Register("WithKeeper", [](Scene&) { GameObject::Create("Keep").AddComponent<Keeper>(); });
        scenes.Register("Empty", [](Scene&) { GameObject::Create("Nothing"); });
    }
    // The live keepers of both loaded scenes.
    static std::size_t Keepers() { return Object::FindObjectsOfType<Keeper>().size(); }
};

TEST_F(KeptInstanceTest, TheFirstCopyIsKeptAcrossLoadsAndALaterCopyRemovesItself) {
    ASSERT_TRUE(scenes.LoadScene("WithKeeper"));
    Keeper* first = KeptInstance<Keeper>::Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->claimed);
    // Claiming moved the root object out of the loaded scene into the kept one, and that is why
    // the next load leaves it alive.
    EXPECT_EQ(&first->gameObject().scene(), &scenes.KeptScene());

    ASSERT_TRUE(scenes.LoadScene("Empty"));
    EXPECT_EQ(KeptInstance<Keeper>::Get(), first);

    ASSERT_TRUE(scenes.LoadScene("WithKeeper"));
    EXPECT_EQ(KeptInstance<Keeper>::Get(), first);
    EXPECT_EQ(Keepers(), 1u) << "the new scene's copy is destroyed at once";
    // The losing copy is marked at once but stays until the end of the frame. Its whole object
    // goes, not just the part.
    Frames(1);
    EXPECT_TRUE(scenes.GetActiveScene().GetRootGameObjects().empty());
}

TEST_F(KeptInstanceTest, AfterAFullResetTheKeptCopyIsFoundAgainAndStillWins) {
    ASSERT_TRUE(scenes.LoadScene("WithKeeper"));
    Keeper* first = KeptInstance<Keeper>::Get();
    // Clears the registration but destroys nothing, so the kept object lives on with nothing
    // registered for it.
    rt.DropSingles();

    EXPECT_EQ(KeptInstance<Keeper>::Get(), nullptr) << "nothing registered";
    EXPECT_EQ(KeptInstance<Keeper>::Find(), first);
    EXPECT_EQ(KeptInstance<Keeper>::Get(), first) << "found and registered again";
    // Cleared once more so that the new copy wakes with nothing registered: Claim has to look for
    // a live copy before it lets this one win.
    rt.DropSingles();
    ASSERT_TRUE(scenes.LoadScene("WithKeeper"));
    EXPECT_EQ(KeptInstance<Keeper>::Get(), first) << "the new copy gives way to the kept one";
    EXPECT_EQ(Keepers(), 1u);
}

TEST_F(KeptInstanceTest, AKeptPartOnAChildStaysWithItsRootAndLogsNothing) {
    scenes.Register("Child", [](Scene&) {
        GameObject& root = GameObject::Create("Root");
        GameObject::Create("Part", &root.transform()).AddComponent<Keeper>();
    });
    ASSERT_TRUE(scenes.LoadScene("Child"));
    Keeper* part = KeptInstance<Keeper>::Get();
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->claimed);
    // The part holds the place, but its object is left in the active scene under its root instead
    // of being moved to the kept one.
    EXPECT_EQ(&part->gameObject().scene(), &scenes.GetActiveScene());
    EXPECT_FALSE(rt.Logs().Contains("DontDestroyOnLoad"));
}

TEST_F(KeptInstanceTest, AHolderWokenLaterTakesOverAndAGoneOneReadsEmptyUntilFound) {
    Holder* first = nullptr;
    Holder* second = nullptr;
    scenes.Register("Holders", [&](Scene&) {
        first = &GameObject::Create("First").AddComponent<Holder>();
        second = &GameObject::Create("Second").AddComponent<Holder>();
    });
    ASSERT_TRUE(scenes.LoadScene("Holders"));
    EXPECT_EQ(KeptInstance<Holder>::Get(), second);

    // Get does not fall back on the first holder, though it is alive. Find does, and registers it
    // until the next load destroys it.
    Object::Destroy(&second->gameObject());
    EXPECT_EQ(KeptInstance<Holder>::Get(), nullptr);
    EXPECT_EQ(KeptInstance<Holder>::Find(), first) << "the live one left";
    ASSERT_TRUE(scenes.LoadScene("Empty"));
    EXPECT_EQ(KeptInstance<Holder>::Get(), nullptr);
    EXPECT_EQ(KeptInstance<Holder>::Find(), nullptr);
}

TEST_F(KeptInstanceTest, EachRuntimeHasItsOwn) {
    ASSERT_TRUE(scenes.LoadScene("WithKeeper"));
    Keeper* mine = KeptInstance<Keeper>::Get();

    Runtime other{RuntimeOptions{.seed = 8}};
    Keeper* theirs = nullptr;
    {
        // KeptInstance works on the current runtime. The scope makes the other one current, and
        // its end brings back the fixture's.
        Runtime::Scope scope(other);
        other.GetSceneManager().Register("WithKeeper",
                                         [](Scene&) { GameObject::Create("Keep").AddComponent<Keeper>(); });
        ASSERT_TRUE(other.GetSceneManager().LoadScene("WithKeeper"));
        theirs = KeptInstance<Keeper>::Get();
        ASSERT_NE(theirs, nullptr);
        EXPECT_TRUE(theirs->claimed) << "another runtime's copy does not count";
    }
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(KeptInstance<Keeper>::Get(), mine);
}

// A part that never registers itself: only Find's lookup reaches it.
class Stray : public Behaviour {};

// Asked again and again where there is none, Find still sees a copy the moment one can be
// found, and the earliest made of those that can.
TEST_F(KeptInstanceTest, FindSeesACopyOnceOneCanBeFound) {
    EXPECT_EQ(KeptInstance<Stray>::Find(), nullptr);
    GameObject& parked = GameObject::Create("Parked");
    Stray& early = parked.AddComponent<Stray>();
    parked.SetActive(false);
    EXPECT_EQ(KeptInstance<Stray>::Find(), nullptr) << "an inactive copy is not found";
    Stray& later = GameObject::Create("Later").AddComponent<Stray>();
    EXPECT_EQ(KeptInstance<Stray>::Find(), &later);
    // The earlier copy can be found again, but a live registered copy is returned without a new
    // search.
    parked.SetActive(true);
    EXPECT_EQ(KeptInstance<Stray>::Find(), &later) << "the found copy stays registered while it lives";
    Object::Destroy(later);
    EXPECT_EQ(KeptInstance<Stray>::Find(), &early);
    rt.DropSingles();
    EXPECT_EQ(KeptInstance<Stray>::Find(), &early) << "found again after a full reset";
    Object::Destroy(parked);
    EXPECT_EQ(KeptInstance<Stray>::Find(), nullptr);
}

// A plain TEST, so no fixture has made a runtime current; both lookups must answer null without
// one.
TEST(KeptInstanceOutsideARuntime, FindsNothing) {
    EXPECT_EQ(KeptInstance<Keeper>::Get(), nullptr);
    EXPECT_EQ(KeptInstance<Keeper>::Find(), nullptr);
}

}
}
