#pragma once

#include "mainscene/map/MainViewInteractable.h"

namespace QuillmoorGames::Stallwend::MainScene {

// What the map's navigation and the follow view need of a farm plot: its level (the quests
// lead to the lowest), and its interaction, which opens the farm panel when the plot may be
// tapped.
class FarmPlot : public MainViewInteractable {
public:
    virtual int Level() const = 0;
};

}
