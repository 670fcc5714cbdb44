#pragma once

#include "engine/core/Event.h"

namespace QuillmoorGames::Stallwend::MainScene {

// The social-network controller as the main view shell uses it: the login reward hint and the
// end of a screenshot share (found by type when the shell is created; may be missing). The
// social FacebookController implements it.
class SocialNetworkLogin {
public:
    virtual ~SocialNetworkLogin() = default;
    // The player has logged in at least once (protected "hasLoggedInBefore").
    virtual bool HasLoggedInBefore() const = 0;
    // Raised after each successful login.
    virtual engine::Event<>& LoginSuccessful() = 0;
    // Raised when a shared screenshot's upload has answered, with an error or with success.
    virtual engine::Event<>& ScreenshotShareComplete() = 0;
};

}
