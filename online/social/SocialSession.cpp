/*
 * Passes app events to the social client and initialises it on demand. An event logged too early
 * goes into the waiting list and starts the initialise; its answer activates the app and sends the
 * list in the order it was filled.
 */
#include "online/social/SocialSession.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace QuillmoorGames::Stallwend {

SocialSession::SocialSession(engine::Runtime& runtime) : runtime(runtime) {}

engine::social::SocialClient& SocialSession::Client() { return runtime.Single<engine::social::SocialClient>(); }

void SocialSession::EnsureInitialised() {
    auto& client = Client();
    if (client.IsInitialised()) {
        client.ActivateApp();
        return;
    }
    // Further events can arrive while the answer is pending, and they must not start a second
    // initialise.
    if (initialising) return;
    initialising = true;
    engine::Runtime* rt = &runtime;
    client.Initialise([this] { OnInitialised(); },
                      [rt](bool gameShown) { rt->GetTime().SetTimeScale(gameShown ? 1.0 : 0.0); });
}

void SocialSession::OnInitialised() {
    initialising = false;
    auto& client = Client();
    // After a failed initialise the queued events are dropped, and the next logged event tries
    // again because initialising is already false.
    if (!client.IsInitialised()) {
        waiting.clear();
        return;
    }
    client.ActivateApp();
    for (auto& event : waiting) client.LogAppEvent(std::move(event.name), event.value, std::move(event.parameters));
    waiting.clear();
}

void SocialSession::LogAppEvent(std::string name, std::optional<double> value,
                                engine::social::EventParameters parameters) {
    auto& client = Client();
    if (client.IsInitialised()) {
        client.LogAppEvent(std::move(name), value, std::move(parameters));
        return;
    }
    // Queued before the initialise starts, so OnInitialised finds the event even if the answer
    // comes at once.
    waiting.push_back({std::move(name), value, std::move(parameters)});
    EnsureInitialised();
}

}
