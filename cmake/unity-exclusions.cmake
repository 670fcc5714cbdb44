# Sources compiled on their own in a unity build, relative to the source root: each defines a
# helper whose name another file of its folder's chunk defines too.
set(STALLWEND_UNITY_EXCLUSIONS
  tests/racing/RaceCameraTest.cpp
  tests/onboarding/HelpPointerTest.cpp
  tests/engine/prefs/PowerCutTest.cpp
  tests/engine/physics/PhysicsTest.cpp
  tests/engine/nav/NavMeshDataTest.cpp
  tests/engine/device/TouchCameraControllerTest.cpp
  tests/engine/core/SceneTest.cpp
  scenes/parts/TimedContentParts.cpp
  racing/states/StateReadyingUp.cpp
  quests/timed/TimedEventStagePanel.cpp
  onboarding/hints/HelpPointer.cpp
  mainscene/farms/FarmModel.cpp
)
