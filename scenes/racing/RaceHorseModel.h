#pragma once

namespace engine {
class GameObject;
}

namespace stallwend::scenes {

// What a "<breed>_RaceView" model carries for the race, as the horse templates' extras: the
// features of the list in RaceHorseModel.cpp, in order.
void AddRaceSceneHorseParts(engine::GameObject& horse);

}
