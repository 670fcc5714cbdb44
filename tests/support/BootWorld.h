#pragma once

#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/Stores.h"
#include "core/flow/TransDDOL.h"
#include "scenes/BootScenes.h"
#include "scenes/GameScenes.h"
#include "tests/support/ModerationFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/Client.h"
#include "engine/net/RoomServer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace test {

// One game runtime with the boot scenes, the tests' word lists, and (when asked) an
// in-process room server that it reaches; stepped with a fixed frame time.
struct BootWorld {
    static constexpr double kFrame = 1.0 / 60.0;

    // `stores`: the runtime's stores; memory-only ones of its own without them.
    explicit BootWorld(bool withServer = false, std::uint64_t seed = 11,
                       std::shared_ptr<engine::prefs::Stores> stores = nullptr)
        : rt(engine::RuntimeOptions{.seed = seed, .stores = std::move(stores)}) {
        engine::Runtime::Scope scope(rt);
        stallwend::scenes::RegisterGameScenes(rt);
        UseModerationFixture(rt);
        if (withServer) {
            ownServer = std::make_unique<engine::net::RoomServer>();
            server = ownServer.get();
            Client().SetConnector([this] { return server->Open(); });
        }
    }
    // Another player of the same server; the world that owns the server advances its clock.
    BootWorld(engine::net::RoomServer& shared, std::uint64_t seed) : rt(engine::RuntimeOptions{.seed = seed}) {
        engine::Runtime::Scope scope(rt);
        stallwend::scenes::RegisterGameScenes(rt);
        UseModerationFixture(rt);
        Client().SetConnector([&shared] { return shared.Open(); });
    }

    engine::net::Client& Client() { return rt.Single<engine::net::Client>(); }
    QuillmoorGames::Stallwend::TransDDOL* Router() {
        engine::Runtime::Scope scope(rt);
        return QuillmoorGames::Stallwend::TransDDOL::Instance();
    }
    std::string Active() { return rt.GetSceneManager().GetActiveScene().name; }

    void Boot() {
        engine::Runtime::Scope scope(rt);
        rt.GetSceneManager().LoadScene("Init");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (ownServer) ownServer->Advance(kFrame);
            rt.Step(kFrame);
            for (BootWorld* other : others) other->rt.Step(kFrame);
        }
    }
    void RunFor(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }
    // Steps until the scene is active and the router idle, at most seconds long.
    bool RunUntilIn(const std::string& scene, double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            auto* router = Router();
            if (Active() == scene && router && !router->isLoading()) return true;
            Frames(1);
        }
        return false;
    }

    // Steps until the scene is active, at most seconds long.
    bool RunUntilActive(const std::string& scene, double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (Active() == scene) return true;
            Frames(1);
        }
        return false;
    }

    // Declared first: the runtime's links go before the server.
    std::unique_ptr<engine::net::RoomServer> ownServer;
    engine::net::RoomServer* server = nullptr;
    engine::Runtime rt;
    // Stepped after this world in every frame.
    std::vector<BootWorld*> others;
};

}
