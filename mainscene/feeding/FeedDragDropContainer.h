#pragma once

#include "engine/ui/UIDragDropContainer.h"

namespace QuillmoorGames::Stallwend::MainScene {

class FeedUI;

// The drop zone over the horse the feeding panel targets: a food dropped on it is fed. It is
// hidden except while a food is dragged, unless activeOnStart keeps it up.
class FeedDragDropContainer : public engine::ui::UIDragDropContainer {
public:
    bool activeOnStart = false;

    void FeedFoodToHorse(int foodType);

    void Awake() override;

private:
    engine::Ref<FeedUI> feedUI;
};

}
