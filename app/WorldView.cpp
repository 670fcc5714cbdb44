#include "app/WorldView.h"

#include "app/TerminalText.h"

#include "horses/bodies/HorseBody.h"
#include "mainscene/world/PlayerSpawner.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/math/Bounds.h>
#include <engine/net/NetworkView.h>
#include <engine/render/Camera.h>
#include <engine/render/Renderer.h>
#include <engine/render/Screen.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace stallwend::app {

namespace {

constexpr std::size_t kShown = 12;
// The spacing of the screen points tried for the part of a box in view, in pixels.
constexpr int kSampleStep = 16;

// The horse a renderer draws a part of, or the renderer's own object.
engine::GameObject& ShownObject(engine::render::Renderer& renderer) {
    for (engine::Transform* at = &renderer.transform(); at; at = at->parent())
        if (at->gameObject().GetComponent<QuillmoorGames::Stallwend::HorseBody>()) return at->gameObject();
    return renderer.gameObject();
}

// Another player's horse (made over the network by that player's client) goes by its player's
// name, as its label over it does; none for a horse this client made (the ridden one, the intro's,
// the computer's racers), a local copy of a model that no network made (the patrols: their view
// has no id), a scene view or anything else.
std::optional<std::string> PlayersHorseName(const engine::GameObject& object) {
    const auto* view = object.GetComponent<engine::net::NetworkView>();
    if (!view || view->viewID() == 0 || view->IsSceneView() || view->isMine() ||
        !object.GetComponent<QuillmoorGames::Stallwend::HorseBody>())
        return std::nullopt;
    const engine::net::PlayerPtr owner = view->owner();
    if (!owner || owner->NickName().empty()) return "another player's horse";
    return owner->NickName() + "'s horse";
}

// Where the camera shows the box. Its centre, while that is in view; else (a pond or a fence
// that reaches past the screen's edge) the screen point nearest the middle of those whose ray
// meets the box, so that a tap there lands on it; else a corner in view (a sliver narrower
// than the points' spacing); else none.
std::optional<engine::Vector2> ShownPoint(const engine::render::Camera& camera, const engine::Bounds& box, int layer) {
    const auto onScreen = [&camera](engine::Vector3 world) {
        const engine::Vector3 at = camera.WorldToScreenPoint(world);
        return engine::Vector2(at.x, at.y);
    };
    if (camera.Sees(box.center, layer)) return onScreen(box.center);
    std::vector<engine::Vector2> hits;
    const engine::render::CameraProjection projection = camera.Projection();
    for (int y = kSampleStep / 2; y < engine::render::Screen::height(); y += kSampleStep)
        for (int x = kSampleStep / 2; x < engine::render::Screen::width(); x += kSampleStep) {
            const engine::Vector2 point(static_cast<float>(x), static_cast<float>(y));
            float distance = 0;
            if (box.IntersectRay(projection.ScreenPointToRay(engine::Vector3(point)), distance) &&
                distance <= projection.farClipPlane)
                hits.push_back(point);
        }
    if (!hits.empty()) {
        engine::Vector2 middle;
        for (const engine::Vector2& hit : hits) middle += hit;
        middle = middle / static_cast<float>(hits.size());
        const engine::Vector2* nearest = &hits.front();
        for (const engine::Vector2& hit : hits)
            if ((hit - middle).sqrMagnitude() < (*nearest - middle).sqrMagnitude()) nearest = &hit;
        return *nearest;
    }
    const engine::Vector3 lo = box.min(), hi = box.max();
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        if (camera.Sees(corner, layer)) return onScreen(corner);
    }
    return std::nullopt;
}

std::string Point(engine::Vector2 at) {
    return "(" + std::to_string(std::lround(at.x)) + ", " + std::to_string(std::lround(at.y)) + ")";
}

std::string GroundPoint(engine::Vector3 at) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(at.x), static_cast<double>(at.z));
    return text;
}

}

std::vector<SeenObject> WorldView::Seen() {
    std::vector<SeenObject> seen;
    engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera) return seen;
    const auto* spawner = engine::Object::FindObjectOfType<QuillmoorGames::Stallwend::MainScene::PlayerSpawner>();
    const engine::GameObject* ridden = spawner ? spawner->PlayerHorse() : nullptr;
    struct Drawn {
        engine::Bounds box;
        int layer = 0;
    };
    std::vector<Drawn> drawn;
    for (engine::render::Renderer* renderer : camera->Render().renderers) {
        engine::GameObject& object = ShownObject(*renderer);
        std::size_t i = 0;
        while (i < seen.size() && seen[i].object != &object) ++i;
        if (i == seen.size()) {
            seen.push_back({object.name, &object, {}, &object == ridden});
            drawn.push_back({renderer->bounds(), renderer->gameObject().layer()});
        } else {
            drawn[i].box.Encapsulate(renderer->bounds());
        }
    }
    // Two players of one name: the second horse is told apart by its number, so that `tapworld`
    // can pick either.
    std::vector<std::string> players;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        seen[i].screen = ShownPoint(*camera, drawn[i].box, drawn[i].layer);
        const auto player = PlayersHorseName(*seen[i].object);
        if (!player) continue;
        const auto same = std::count(players.begin(), players.end(), *player);
        players.push_back(*player);
        seen[i].name = same ? *player + " (" + std::to_string(same + 1) + ")" : *player;
    }
    return seen;
}

std::string WorldView::Line() {
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera) return {};
    const std::vector<SeenObject> seen = Seen();
    std::string line = "  world (" + camera->gameObject().name + "):";
    if (seen.empty()) line += " nothing in view";
    for (std::size_t i = 0; i < seen.size() && i < kShown; ++i) {
        line += (i ? ", " : " ") + seen[i].name;
        if (seen[i].playersHorse) line += " (your horse, on the ground at " + GroundPoint(seen[i].object->transform().position()) + ")";
        line += seen[i].screen ? " at " + Point(*seen[i].screen) : std::string(" off screen");
    }
    if (seen.size() > kShown) line += ", and " + std::to_string(seen.size() - kShown) + " more";
    return EscapeForTerminal(line) + "\n";
}

std::optional<SeenObject> WorldView::InView(std::string_view name) {
    for (const SeenObject& object : Seen())
        if (object.screen && (object.name == name || EscapeForTerminal(object.name) == name)) return object;
    return std::nullopt;
}

}
