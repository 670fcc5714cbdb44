#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend::MainScene {

// The one-time gift of all five trails for all horses, which six players in ten receive on
// their first main scene (not on iOS, nor from the Amazon app store). Once drawn, the stored
// outcome decides every later visit. The component removes itself when it has run.
class AndroidTrailAwarder : public engine::Behaviour {
public:
    static constexpr const char* TRAIL_AWARDED = "TrailAwarded";
    static constexpr float TRAIL_AWARD_PERCENTAGE = 60.0f;
    static constexpr const char* PLATFORM_KEY = "Platform";
    static constexpr const char* IOS = "IOS";
    static constexpr const char* AMAZON_INSTALLER = "com.amazon.venezia";

    bool trailAwarded = false;

    void AwardTrails();

    void Awake() override;
};

}
