#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// The social rewards' manager: the main view shell shows the first login's reward on its hint
// only when one is in the scene (found by type when the shell is created). The social
// SocialMediaAwardManager implements it.
class SocialAwards {
public:
    // What the first social-network login pays, in horseshoes.
    static constexpr int FIRST_LOGIN_HORSESHOES = 500;

    virtual ~SocialAwards() = default;
};

}
