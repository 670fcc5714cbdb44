/*
 * Checks how two state machine behaviours act on the object that carries the animator: one
 * switches that object on when its state is entered, the other destroys the object's parent when
 * its state is left. Some tests call the hooks by hand, which isolates each hook's effect without
 * running a frame. The others set the "pop" parameter and run frames, so the transitions in the
 * JSON controller decide when the hooks are called. The fixture puts the animated object and a
 * sibling under one holder, so a test can tell the object, its parent and the rest of the subtree
 * apart.
 */
#include "tests/support/TestGame.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "ui/PopInSMB.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using engine::GameObject;
using engine::anim::Animator;
using engine::anim::AnimatorController;

// A pop animation: "Idle", then "Pop" while "pop" is set, back to "Idle" when it is cleared.
constexpr const char* kPop = R"({
  "name": "Pop",
  "parameters": [{"name": "pop", "type": "bool"}],
  "clips": [{"name": "Pop_Idle", "length": 1.0, "loop": true}, {"name": "Pop_Pop", "length": 0.5}],
  "layers": [{
    "name": "Base Layer",
    "states": [{"name": "Idle", "clip": "Pop_Idle"}, {"name": "Pop", "clip": "Pop_Pop"}],
    "transitions": [
      {"from": "Idle", "to": "Pop", "conditions": [{"parameter": "pop"}]},
      {"from": "Pop", "to": "Idle", "conditions": [{"parameter": "pop", "mode": "ifNot"}]}
    ]
  }]
})";

// Notes whether its object was still active when it was destroyed.
class ActiveAtDestroy : public engine::Behaviour {
public:
    explicit ActiveAtDestroy(std::shared_ptr<std::optional<bool>> seen) : seen_(std::move(seen)) {}
    void OnDestroy() override { *seen_ = gameObject().activeSelf(); }

private:
    // Shared with the test because this component goes down with its object. An empty optional
    // means OnDestroy has not run, which differs from a stored false.
    std::shared_ptr<std::optional<bool>> seen_;
};

class PopTest : public ::testing::Test {
protected:
    // Members are initialised in this order: the game has to exist before objects are created, and
    // holder before the two objects that take its transform as parent.
    test::TestGame game;
    GameObject& holder = GameObject::Create("Holder");
    GameObject& popup = GameObject::Create("Popup", &holder.transform());
    GameObject& sibling = GameObject::Create("Sibling", &holder.transform());
    Animator& animator = popup.AddComponent<Animator>(AnimatorController::FromJson(kPop, "pop"));

    engine::anim::AnimatorStateInfo PopState() {
        engine::anim::AnimatorStateInfo info;
        info.name = "Pop";
        return info;
    }
};

TEST_F(PopTest, PopInActivatesTheAnimatedObjectOnEnter) {
    PopInSMB& popIn = animator.AddStateBehaviour<PopInSMB>(0, "Pop");
    popup.SetActive(false);
    // Exit and update run first while the popup is off, so a behaviour that reacted to either of
    // them would fail the next check.
    popIn.OnStateExit(animator, PopState(), 0);
    popIn.OnStateUpdate(animator, PopState(), 0);
    EXPECT_FALSE(popup.activeSelf());
    popIn.OnStateEnter(animator, PopState(), 0);
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_TRUE(popup.activeInHierarchy());
    EXPECT_TRUE(holder.activeSelf());
}

TEST_F(PopTest, PopInPlayedByTheAnimatorKeepsItsObjectUp) {
    animator.AddStateBehaviour<PopInSMB>(0, "Pop");
    animator.SetBool("pop", true);
    game.RunFrames(2);
    ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Pop"));
    EXPECT_TRUE(popup.activeInHierarchy());
    animator.SetBool("pop", false);
    game.RunFrames(2);
    EXPECT_TRUE(popup.activeInHierarchy());
    EXPECT_FALSE(holder.IsDestroyed());
}

TEST_F(PopTest, PopOutDestroysTheParentWhenItsStateIsLeft) {
    animator.AddStateBehaviour<PopOutSMB>(0, "Pop");
    auto seen = std::make_shared<std::optional<bool>>();
    holder.AddComponent<ActiveAtDestroy>(seen);
    // Once the holder is gone, the checks go through this reference, the lookups and the shared
    // optional instead of through the holder itself.
    const engine::Ref<GameObject> kept(&holder);
    animator.SetBool("pop", true);
    game.RunFrames(3);
    // Entering and playing the state leave everything up.
    ASSERT_TRUE(kept);
    EXPECT_TRUE(holder.activeSelf());
    animator.SetBool("pop", false);
    game.RunFrames(1);
    EXPECT_FALSE(kept);
    EXPECT_EQ(GameObject::Find("Holder"), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<Animator>(), nullptr);
    ASSERT_TRUE(seen->has_value());
    EXPECT_FALSE(**seen);
}

TEST_F(PopTest, PopOutDestroysAtOnceWithoutWaitingForTheFrameToEnd) {
    PopOutSMB& popOut = animator.AddStateBehaviour<PopOutSMB>(0, "Pop");
    popOut.OnStateEnter(animator, PopState(), 0);
    popOut.OnStateUpdate(animator, PopState(), 0);
    EXPECT_TRUE(holder.activeSelf());
    // No frame runs between this call and the checks, so the deactivation and the destruction of
    // the whole subtree, sibling included, must have happened inside the hook.
    popOut.OnStateExit(animator, PopState(), 0);
    EXPECT_FALSE(holder.activeSelf());
    EXPECT_TRUE(holder.IsDestroyed());
    EXPECT_TRUE(sibling.IsDestroyed());
}

TEST(PopOut, AnimatedRootObjectWithoutParentIsLeftAsItIs) {
    test::TestGame game;
    GameObject& root = GameObject::Create("Root");
    Animator& animator = root.AddComponent<Animator>(AnimatorController::FromJson(kPop, "pop"));
    animator.AddStateBehaviour<PopOutSMB>(0, "Pop");
    animator.SetBool("pop", true);
    game.RunFrames(2);
    animator.SetBool("pop", false);
    game.RunFrames(2);
    EXPECT_TRUE(root.activeSelf());
    EXPECT_FALSE(root.IsDestroyed());
    // Being back in Idle proves that Pop was left, so the root survived a real exit and not a
    // transition that failed to happen.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

}
