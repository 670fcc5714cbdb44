#pragma once

#include "core/sound/SoundManager.h"
#include "horses/bodies/HorseWorldBehaviour.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine::anim {
class Animator;
}
namespace engine::audio {
class AudioSource;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The hoof loops (walk, trot or gallop by forward speed, or their water forms while the horse
// stands in a "Water" column), the jump sound and the splashes of a main-scene horse. It reads
// only the animation parameters, which the movement writes on a horse driven here and the
// animation sync copies onto other players' horses, so every horse in the room sounds alike.
class HorseMovementSounds : public engine::Behaviour, public HorseWorldBehaviour {
public:
    enum class MovementState { STOPPED = 0, WALKING = 1, TROTTING = 2, GALLOPING = 3, JUMPING = 4, FLYING = 5 };

    static constexpr float GALLOP_THRESHOLD = 4.0f;
    static constexpr float TROT_THRESHOLD = 1.25f;
    static constexpr float WALK_THRESHOLD = 0.2f;
    static constexpr float MIN_MOVEMENT_FOR_SPLASH = 0.02f;
    static constexpr float MIN_TIME_FOR_SPLASH = 0.2f;
    static constexpr const char* WATER_TAG = "Water";
    // A water column reaches this far below the water's centre.
    static constexpr float WATER_COLUMN_DEPTH = 100.0f;

    Clip walking, trotting, gallop;
    Clip inWaterWalk, inWaterFast;
    Clip jump;
    std::string splashEffect;
    std::string splashEffectBig;
    MovementState currentState = MovementState::STOPPED;
    engine::Vector2 velocity;
    bool jumping = false;
    bool flying = false;
    std::vector<engine::Bounds> waterBoundsList;
    bool inWater = false;
    engine::Vector3 previousPosition;
    float movementSinceLastSplash = 0.0f;
    double timeSinceLastSplash = 0.0;  // adds up frame times, so kept in double
    float frontSplashOffset = 1.0f;
    float rearSplashOffset = 0.0f;
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::audio::AudioSource> audioSource;

    void Start() override;
    void Update() override;

private:
    void SetMovingState(MovementState state, const Clip& land, const Clip& water);
    void Stop();
    // The first water column holding the horse, or none; splashes while it moves.
    bool InWater();
    void MakeSplashes(const engine::Bounds& water);
};

}
