#pragma once

namespace engine {
class GameObject;
}
namespace QuillmoorGames::Stallwend::MainScene {
class HorseLevelUpPanel;
}

namespace stallwend::scenes {

// The horse level-up panel under the UI root of a play scene: the new level, the claim and
// close buttons and where its two effects appear.
QuillmoorGames::Stallwend::MainScene::HorseLevelUpPanel& AddHorseLevelUpPanel(engine::GameObject& uiRoot);

}
