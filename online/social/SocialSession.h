#pragma once

#include "engine/social/SocialClient.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace QuillmoorGames::Stallwend {

// The game's side of the social client, one per game process: it initialises the client once
// (the game's time stands still while the client's own screens hide the game) and holds app
// events logged before the client can report them until its initialise answer.
class SocialSession {
public:
    explicit SocialSession(engine::Runtime& runtime);

    // Initialises the client when it is not yet (or reports the app as activated when it is).
    void EnsureInitialised();
    void LogAppEvent(std::string name, std::optional<double> value = std::nullopt,
                     engine::social::EventParameters parameters = {});
    engine::social::SocialClient& Client();

private:
    void OnInitialised();

    engine::Runtime& runtime;
    bool initialising = false;
    std::vector<engine::social::AppEventCall> waiting;
};

}
