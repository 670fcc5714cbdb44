# Sources compiled on their own in a unity build, by their path from the source root: each defines
# at file scope a name that a file before it in its folder's chunk defines too (a helper, a
# constant, a fixture class, a `using` alias). Renaming the one or the other lets the file join its
# chunk again; see "Build, tests and CI" in docs/ARCHITECTURE.md.
set(STALLWEND_UNITY_EXCLUSIONS
  mainscene/farms/FarmModel.cpp
  onboarding/hints/HelpPointer.cpp
  quests/timed/TimedEventStagePanel.cpp
  racing/states/StateReadyingUp.cpp
  scenes/parts/TimedContentParts.cpp
  tests/engine/core/SceneTest.cpp
  tests/engine/device/TouchCameraControllerTest.cpp
  tests/engine/nav/NavMeshDataTest.cpp
  tests/engine/physics/PhysicsTest.cpp
  tests/engine/prefs/PowerCutTest.cpp
  tests/onboarding/HelpPointerTest.cpp
  tests/racing/RaceCameraTest.cpp
)
