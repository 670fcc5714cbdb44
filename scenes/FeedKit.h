#pragma once

#include "engine/math/Vector3.h"

#include <cstddef>

namespace engine {
class GameObject;
}
namespace QuillmoorGames::Stallwend::MainScene {
class FeedDragDropContainer;
class FeedUI;
class FoodDragDropItem;
}

namespace stallwend::scenes {

// The feeding panel's parts, shared by the play scenes that feed a horse.

// The drop zone over the horse ("FeedDropZone", a child of the parent at that place). Built
// active; it takes activeOnStart when it wakes.
QuillmoorGames::Stallwend::MainScene::FeedDragDropContainer& MakeFeedDropZone(engine::GameObject& parent, engine::Vector3 at,
                                                                                bool activeOnStart);

// One food's icon to drag ("<prefix><food>", the food-th in its row), the copy a drag moves set.
QuillmoorGames::Stallwend::MainScene::FoodDragDropItem& MakeDraggableFood(engine::GameObject& row, const char* prefix,
                                                                           std::size_t food);

// The panel's food row ("FeedFoods", a pop item of the panel at that place): each food's icon to
// drag ("FeedFood_<food>"), its count and its energy, registered with the panel. A drag shows the
// zone given while it lasts; with none, the drop zone stays as the scene sets it.
engine::GameObject& MakeFoodRow(engine::GameObject& panel, QuillmoorGames::Stallwend::MainScene::FeedUI& ui,
                                QuillmoorGames::Stallwend::MainScene::FeedDragDropContainer* zone, engine::Vector3 at);

}
