/*
 * Taps the like button twice in a loaded scene and checks that the count, the label and an effect
 * created under the button all follow.
 */
#include "online/likes/TempLikeGUI.h"

#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

using QuillmoorGames::Stallwend::TempLikeGUI;

namespace {

TEST(TempLike, EachLikeCountsAndPopsAnEffectUnderTheButton) {
    test::TestGame game;
    ASSERT_TRUE(game.LoadScene("TempLikeTest"));
    game.RunFrames(2);
    auto* like = game.Find<TempLikeGUI>();
    ASSERT_NE(like, nullptr);
    auto& button = *like->likeButton;
    EXPECT_EQ(game.Label("UI Root/TempLike/LikeButton/Label"), "0");
    ASSERT_TRUE(game.Tap(button));
    ASSERT_TRUE(game.Tap(button));
    game.RunFor(0.5);
    EXPECT_EQ(like->likes, 2);
    EXPECT_EQ(game.Label("UI Root/TempLike/LikeButton/Label"), "2");
    auto* effect = engine::GameObject::Find("UI Root/TempLike/LikeButton/LikeEffect(Clone)");
    ASSERT_NE(effect, nullptr);
    // The clone's first child is what gets switched on, so finding the clone alone would not prove
    // that the effect had appeared.
    EXPECT_TRUE(effect->transform().GetChild(0)->gameObject().activeSelf()) << "the effect has popped in";
}

}
