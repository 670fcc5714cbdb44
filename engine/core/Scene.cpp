/*
 * Lists and counts a scene's roots, skipping those destroyed but still held in roots_.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name(std::move(name)) {}

// Defined here because destroying the owned roots needs the complete GameObject type.
Scene::~Scene() = default;

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& root : roots_)
        if (!root->IsDestroyed()) roots.push_back(root.get());
    return roots;
}

}
