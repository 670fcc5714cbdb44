#pragma once

namespace stallwend::scenes {

// Names the main map's content and the code that builds it agree on.
inline constexpr const char* kMainSceneGraph = "MainScene.json";  // under content/nav/
inline constexpr const char* kTerrainLayer = "terrain";
// The story quests' items and horses.
inline constexpr const char* kQuestLayer = "Quest";
inline constexpr const char* kWalkableArea = "Walkable";
inline constexpr const char* kJumpArea = "Jump";
inline constexpr const char* kMoveMarkerTemplate = "MoveToMarker";
inline constexpr const char* kSplashTemplate = "Splash";
inline constexpr const char* kBigSplashTemplate = "SplashBig";
inline constexpr const char* kJumpIconTemplate = "JumpIcon";

// The layers a tap's ray may hit on the map: the horses and obstacles, and the ground.
int MapTapLayers();

}
