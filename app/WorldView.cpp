#include "app/WorldView.h"

#include "app/TerminalText.h"

#include "horses/bodies/HorseBody.h"
#include "mainscene/world/PlayerSpawner.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/math/Bounds.h>
#include <engine/render/Camera.h>
#include <engine/render/Renderer.h>

#include <cmath>
#include <cstdio>

namespace stallwend::app {

namespace {

constexpr std::size_t kShown = 12;

// The horse a renderer draws a part of, or the renderer's own object.
engine::GameObject& ShownObject(engine::render::Renderer& renderer) {
    for (engine::Transform* at = &renderer.transform(); at; at = at->parent())
        if (at->gameObject().GetComponent<QuillmoorGames::Stallwend::HorseBody>()) return at->gameObject();
    return renderer.gameObject();
}

std::string Point(float x, float y) {
    return "(" + std::to_string(std::lround(x)) + ", " + std::to_string(std::lround(y)) + ")";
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
    std::vector<engine::Bounds> boxes;
    for (engine::render::Renderer* renderer : camera->Render().renderers) {
        engine::GameObject& object = ShownObject(*renderer);
        std::size_t i = 0;
        while (i < seen.size() && seen[i].object != &object) ++i;
        if (i == seen.size()) {
            seen.push_back({object.name, &object, {}, &object == ridden});
            boxes.push_back(renderer->bounds());
        } else {
            boxes[i].Encapsulate(renderer->bounds());
        }
    }
    for (std::size_t i = 0; i < seen.size(); ++i) seen[i].screen = camera->WorldToScreenPoint(boxes[i].center);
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
        line += " at " + Point(seen[i].screen.x, seen[i].screen.y);
    }
    if (seen.size() > kShown) line += ", and " + std::to_string(seen.size() - kShown) + " more";
    return EscapeForTerminal(line) + "\n";
}

std::optional<engine::Vector3> WorldView::ScreenPointOf(std::string_view name) {
    for (const SeenObject& object : Seen())
        if (object.name == name) return object.screen;
    return std::nullopt;
}

}
