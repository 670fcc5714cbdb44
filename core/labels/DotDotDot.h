#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

class TypewriterEffect;

// Types the label on its object out again every 3 s, 3 characters a second ("Waiting...").
class DotDotDot : public engine::Behaviour {
public:
    static constexpr double REPEAT_SECONDS = 3.0;
    static constexpr double CHARACTERS_PER_SECOND = 3.0;

    void Start() override;
    void Update() override;

private:
    void TypeAgain();
    TypewriterEffect* typewriter = nullptr;
    double sinceTyped = 0.0;
};

}
