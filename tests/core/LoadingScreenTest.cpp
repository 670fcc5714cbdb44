/*
 * Checks what the loading scene shows on the way to the main scene: a horse picked from the
 * catalogue, how it is unlocked and what it wears. Each view boots a fresh first run with its own
 * seed and stops while that scene is active. The tests go through many seeds, because the seed
 * decides which horse and accessory come up.
 */
#include "core/tables/DifficultyCurves.h"
#include "core/flow/DisplayHorseSpawner.h"
#include "core/flow/Trans.h"

#include "tests/support/BootWorld.h"

#include "engine/l10n/LocalizedTerm.h"
#include "engine/ui/UILabel.h"

using namespace QuillmoorGames::Stallwend;

namespace {

// Records the display horse the loading scene asks for.
class SpawnRecorder : public engine::Behaviour, public DisplayHorseSpawner {
public:
    // The starting values mean that no horse was asked for: the count also shows a second request,
    // which the other fields would merely overwrite.
    int calls = 0;
    int horse = -1;
    std::optional<Worn> worn;
    void SpawnDisplayHorse(const HorseCurveData& row, engine::Transform&, EyeMaterial, std::optional<Worn> accessory) override {
        ++calls;
        horse = row.HorseID;
        worn = accessory;
    }
};

enum class Kind { EventVip, Vip, Plain };

// Boots a first run with the given seed and stops in the loading scene on the way to the
// main scene: the loading view as it was drawn.
struct LoadingView {
    explicit LoadingView(std::uint64_t seed) : world(false, seed), scope(world.rt) {
        // Replaces the scene's builder before the boot, so that the recorder is already there when
        // the scene asks for its horse.
        world.rt.GetSceneManager().Register("Trans", [](engine::Scene& scene) {
            stallwend::scenes::BuildTransScene(scene);
            engine::GameObject::Create("Spawner").AddComponent<SpawnRecorder>();
        });
        world.Boot();
        ok = world.RunUntilActive("Trans");
    }
    Trans& trans() { return *engine::Object::FindObjectOfType<Trans>(); }
    engine::GameObject* Object(const char* path) { return engine::GameObject::Find(path); }
    // A hidden row counts as not shown because the search by path does not find it.
    bool Shown(const char* path) { return Object(path) != nullptr; }

    // The order of these two matters: the scope is built from the world's runtime and must be
    // destroyed before it.
    test::BootWorld world;
    engine::Runtime::Scope scope;
    bool ok = false;
};

TEST(LoadingScreen, DescribesHowTheRandomCatalogueHorseUnlocks) {
    bool seen[3] = {false, false, false};
    for (std::uint64_t seed = 1; seed < 400 && !(seen[0] && seen[1] && seen[2]); ++seed) {
        LoadingView view(seed);
        ASSERT_TRUE(view.ok);
        auto& trans = view.trans();
        auto row = DifficultyCurves::FindHorseCurveData(trans.displayHorseID());
        ASSERT_NE(row, nullptr);
        // The event mark counts only on a VIP horse: a row with EventReward but without VipHorse
        // is treated as plain.
        const Kind kind = row->VipHorse ? (row->EventReward ? Kind::EventVip : Kind::Vip) : Kind::Plain;
        // Each kind is checked on the first seed that brings it up, and later horses of that kind
        // are passed over.
        if (seen[static_cast<int>(kind)]) continue;
        seen[static_cast<int>(kind)] = true;
        SCOPED_TRACE(row->HorseID);
        auto* unlock = view.Object("UI Root/Loading/Unlock");
        ASSERT_NE(unlock, nullptr);
        const auto& term = unlock->GetComponent<engine::l10n::LocalizedTerm>()->term();
        switch (kind) {
        case Kind::EventVip:
            EXPECT_EQ(term, "Only available this event");
            EXPECT_FALSE(view.Shown("UI Root/Loading/VipLevelRow")) << "no VIP level for an event horse";
            EXPECT_FALSE(view.Shown("UI Root/Loading/QuestLevelRow"));
            EXPECT_EQ(unlock->GetComponent<engine::ui::UILabel>()->fontSize(), 19);
            break;
        case Kind::Vip:
            EXPECT_EQ(term, "Unlock this Horse at VIP level");
            ASSERT_TRUE(view.Shown("UI Root/Loading/VipLevelRow/VipLevelParent/VipLevel"));
            EXPECT_EQ(view.Object("UI Root/Loading/VipLevelRow/VipLevelParent/VipLevel")
                          ->GetComponent<engine::ui::UILabel>()->text(),
                      std::to_string(row->VipLevelReq));
            EXPECT_FALSE(view.Shown("UI Root/Loading/QuestLevelRow"));
            EXPECT_EQ(unlock->GetComponent<engine::ui::UILabel>()->fontSize(), 19);
            break;
        case Kind::Plain:
            ASSERT_TRUE(view.Shown("UI Root/Loading/QuestLevelRow/QuestLevel"));
            EXPECT_EQ(view.Object("UI Root/Loading/QuestLevelRow/QuestLevel")->GetComponent<engine::ui::UILabel>()->text(),
                      std::to_string(row->LevelUnlocked));
            EXPECT_FALSE(view.Shown("UI Root/Loading/VipLevelRow"));
            EXPECT_EQ(unlock->GetComponent<engine::ui::UILabel>()->fontSize(), 20);
            break;
        }
    }
    // Without this, a kind that no seed brought up would go unchecked and the test would still
    // pass.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(LoadingScreen, DressesTheDisplayHorseWithOneWearableAccessoryAtMost) {
    int dressed = 0;
    for (std::uint64_t seed = 1; seed < 120; ++seed) {
        LoadingView view(seed);
        ASSERT_TRUE(view.ok);
        auto* spawner = engine::Object::FindObjectOfType<SpawnRecorder>();
        ASSERT_EQ(spawner->calls, 1);
        EXPECT_EQ(spawner->horse, view.trans().displayHorseID());
        EXPECT_LE(static_cast<int>(view.trans().displayEye()), 10);
        // No accessory is a valid outcome, so the checks below apply only to a horse that wears
        // one.
        if (!spawner->worn) continue;
        ++dressed;
        const auto [kind, value] = *spawner->worn;
        EXPECT_NE(kind, AccessoryType::BODY) << "the body kind has nothing to wear";
        EXPECT_GE(value, 1);
        // Values count from 1 up to and including the number for that kind.
        EXPECT_LE(value, NumWearableValues(kind));
    }
    // Makes sure the checks above really ran: more than 40 of the 119 seeds must give an
    // accessory.
    EXPECT_GT(dressed, 40);
}

}
