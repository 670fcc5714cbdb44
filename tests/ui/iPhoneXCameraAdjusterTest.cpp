/*
 * Runs the notch components for a few frames in a bare game, once with a camera and once without,
 * and compares the state afterwards with the state set up before.
 */
#include "tests/support/TestGame.h"

#include "engine/ui/UICamera.h"
#include "ui/iPhoneXCameraAdjuster.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::LogLevel;

// The notch components are placeholders: on a notched screen they must neither move the
// camera or the content nor log anything.
TEST(iPhoneXCameraAdjuster, NotchComponentsLeaveCameraAndContentAlone) {
    test::TestGame game;
    GameObject& camObject = GameObject::Create("Camera");
    auto& camera = camObject.AddComponent<engine::ui::UICamera>();
    camera.SetScreenSize(2436, 1125);
    camObject.transform().SetLocalPosition({0, 0, -10});
    auto& adjuster = camObject.AddComponent<iPhoneXCameraAdjuster>();
    adjuster.uiCamera = &camera;
    GameObject& content = GameObject::Create("Content");
    // Non-zero offsets make both a shift and a reset to zero visible.
    content.transform().SetLocalPosition({12, -40, 0});
    content.AddComponent<iPhoneXContent>();

    game.RunFrames(10);

    EXPECT_EQ(adjuster.uiCamera.Get(), &camera);
    EXPECT_FLOAT_EQ(camera.screenWidth, 2436);
    EXPECT_FLOAT_EQ(camera.screenHeight, 1125);
    // The test never sets this size, so any value but 0 means something resized the camera.
    EXPECT_FLOAT_EQ(camera.orthographicSize, 0);
    EXPECT_FLOAT_EQ(camObject.transform().localPosition().z, -10);
    EXPECT_FLOAT_EQ(content.transform().localPosition().x, 12);
    EXPECT_FLOAT_EQ(content.transform().localPosition().y, -40);
    EXPECT_TRUE(camObject.activeSelf() && content.activeSelf() && camera.enabled());
    // Reads the whole game's log, so a line above or below Info from any source fails, with its
    // text in the message.
    for (const auto& line : game.runtime().Logs().Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST(iPhoneXCameraAdjuster, WithoutACameraNothingHappens) {
    test::TestGame game;
    GameObject& o = GameObject::Create("Adjuster");
    auto& adjuster = o.AddComponent<iPhoneXCameraAdjuster>();
    game.RunFrames(3);
    // The adjuster must cope with an unset camera and must not fill the reference in by itself.
    EXPECT_EQ(adjuster.uiCamera.Get(), nullptr);
    EXPECT_TRUE(o.activeSelf());
}

}
