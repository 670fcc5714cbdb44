#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

// A list of scene objects set on a scene object (each block group of the race course is one).
class GameObjectList {
public:
    using List = std::vector<engine::Ref<engine::GameObject>>;

    void AddGameObjectList(const List& list) { gameObjects.insert(gameObjects.end(), list.begin(), list.end()); }

    List::const_iterator begin() const { return gameObjects.begin(); }
    List::const_iterator end() const { return gameObjects.end(); }

    List gameObjects;
};
