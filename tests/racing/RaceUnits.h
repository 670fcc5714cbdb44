#pragma once

#include "tests/support/TestGame.h"

#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/course/Obstacle.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/horse/RaceMovement.h"
#include "racing/judge/ObstacleCollisionDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace racetest {

// A bare scene with a zone monitor, where a test puts race horses and obstacles by hand.
class RaceUnits : public ::testing::Test {
protected:
    test::TestGame game;
    RacingScripts::DifficultyZoneMonitor* zones = nullptr;

    void SetUp() override {
        game.runtime().GetSceneManager().Register("Bare", [](engine::Scene&) {
            engine::GameObject::Create("Zones").AddComponent<RacingScripts::DifficultyZoneMonitor>();
        });
        ASSERT_TRUE(game.LoadScene("Bare"));
        zones = game.Find<RacingScripts::DifficultyZoneMonitor>();
    }

    // A horse whose box's bottom stands 0.5 above the ground and is 1.2 deep, at the origin.
    engine::GameObject& Horse(bool withController = false) {
        engine::GameObject& horse = engine::GameObject::Create("Horse");
        horse.tag = "Player";
        auto& box = horse.AddComponent<engine::BoxCollider>();
        box.center = {0, 1.2f, 0};
        box.size = {0.8f, 1.4f, 1.2f};
        horse.AddComponent<RacingScripts::RaceMovement>();
        horse.AddComponent<RacingScripts::ObstacleCollisionDetector>();
        if (withController) horse.AddComponent<RacingScripts::RaceHorseController>();
        return horse;
    }
    // An obstacle whose top and depth are given, at z, shown.
    RacingScripts::Obstacle& MakeObstacle(float top, float depth, float z) {
        engine::GameObject& object = engine::GameObject::Create("Obstacle");
        auto& obstacle = object.AddComponent<RacingScripts::Obstacle>();
        object.SetActive(true);
        object.transform().SetPosition({0, 0, z});
        obstacle.height = top;
        obstacle.breadth = depth;
        return obstacle;
    }
};

}
