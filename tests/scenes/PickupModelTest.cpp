/*
 * Makes one pickup from each pickup template and takes it through a full life: pop in, spin, taken
 * by a horse, pop out, reuse from the pool. One horse built from bare parts serves them all, moved
 * onto a pickup to take it and away again. The model's animator is read at each step, both its
 * parameters and its current state, so a template with a wrongly wired animator fails under its
 * own name.
 */
#include "tests/support/TestGame.h"

#include "scenes/parts/MainViewTemplates.h"
#include "scenes/parts/StoryQuestTemplates.h"
#include "scenes/racing/RaceEffectsTemplates.h"

#include "core/pickups/Collectable.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using RacingScripts::Collectable;

// Every pickup the game makes: the race's, the treasure hunt's and the story's finds.
std::vector<std::string> PickupTemplates() {
    // Joins two lists and two single names; a pickup template kept outside these is not tested
    // until it is added here.
    std::vector<std::string> names(std::begin(stallwend::scenes::kPickupTemplates),
                                   std::end(stallwend::scenes::kPickupTemplates));
    names.insert(names.end(), stallwend::scenes::kTreasurePickupTemplates.begin(),
                 stallwend::scenes::kTreasurePickupTemplates.end());
    names.push_back(stallwend::scenes::kHealingPotionTemplate);
    names.push_back(stallwend::scenes::kChestTemplate);
    return names;
}

std::string State(const engine::anim::Animator& animator) { return animator.GetCurrentAnimatorStateInfo(0).name; }

// A pickup's model is its first child, with the animator the pickup finds when it wakes: it pops
// in and spins, pops out when the local player's horse takes the pickup, and pops in again when
// the pool hands the pickup out anew.
TEST(PickupModel, EveryPickupsModelPopsInAndOutAsItsPickupAsks) {
    test::TestGame game;
    ASSERT_TRUE(game.LoadScene("RacePrototypes"));
    GameObject& horse = GameObject::Create("Horse");
    horse.tag = Collectable::PLAYER_TAG;
    // Parks the horse 100 units below the pickups, where its collider touches none of them.
    horse.transform().SetPosition({0, -100, 0});
    horse.AddComponent<engine::net::NetworkView>();
    horse.AddComponent<engine::SphereCollider>().radius = 0.5f;
    horse.AddComponent<engine::Rigidbody>();
    float x = 0;
    for (const std::string& name : PickupTemplates()) {
        SCOPED_TRACE(name);
        GameObject* made = game.runtime().GetTemplates().Instantiate(name);
        ASSERT_NE(made, nullptr);
        // Places pickups at x 10, 20, 30 and so on, so a horse of radius 0.5 standing on one can't
        // take its neighbour.
        made->transform().SetPosition({x += 10, 0, 0});
        auto* pickup = made->GetComponent<Collectable>();
        ASSERT_NE(pickup, nullptr);
        auto* animator = pickup->anim.Get();
        ASSERT_NE(animator, nullptr) << "the pickup found its model's animator";
        EXPECT_EQ(&animator->transform(), made->transform().GetChild(0));
        game.RunFor(0.5);
        EXPECT_EQ(State(*animator), "Spin") << "popped in";

        horse.transform().SetPosition(made->transform().position());
        // The overlap is noticed while frames run, so the horse must stay for them. It then
        // leaves, or it would take the pickup again after the reuse.
        game.RunFrames(2);
        horse.transform().SetPosition({0, -100, 0});
        ASSERT_TRUE(pickup->WasCollected());
        EXPECT_TRUE(animator->GetBool(Collectable::POP_OUT_PARAM));
        EXPECT_FALSE(animator->GetBool(Collectable::POP_IN_PARAM));
        EXPECT_EQ(State(*animator), "PopOut");
        game.RunFor(1.0);
        // A second later the state must be unchanged: a transition leading on from "PopOut" would
        // bring a taken pickup back into view.
        EXPECT_EQ(State(*animator), "PopOut") << "it stays out";

        // Called directly in place of the pool. It has to set one parameter and clear the other,
        // as a leftover pop-out would hide the pickup again.
        pickup->OnObjectReuse();
        game.RunFrames(1);
        EXPECT_TRUE(animator->GetBool(Collectable::POP_IN_PARAM));
        EXPECT_FALSE(animator->GetBool(Collectable::POP_OUT_PARAM));
        EXPECT_EQ(State(*animator), "PopIn");
        game.RunFor(0.5);
        EXPECT_EQ(State(*animator), "Spin");
    }
}

}
