# The tests that CTest runs each in a process of its own although they take no seconds (the
# others run in groups, a suite's tests in one process; see cmake/TestGroups.cmake). Each entry is a
# regular expression of GoogleTest names (Suite.Test; "^Suite\\." for a whole suite), with why it
# needs a process of its own. A test that passes alone and fails in company belongs here, unless
# what it leaves behind can be mended.
set(STALLWEND_ISOLATED_TESTS
  # They fork a copy of the test program that goes on running game code (no new program is
  # started in it): the copy holds all that the tests before it in the process left, and a lock
  # that a thread of theirs held at the fork would never be let go in the copy. (No test leaves a
  # thread running today; alone, none can.)
  "^PrefsDurability\\."
  "^KeyTrouble\\.AKeyThatCannotBeReadIsNeverReplaced"
  "^Recovery\\.(StoresHeldByAnotherProcess|ASaveThatCannotBeWritten)"
  "^ServerProcess\\.(AKilledClientLeavesItsRoom|TheMasterSwitchesWhenTheMastersProcessIsKilled)"
  "^Crawler(PlantedFault|StepFault|StepWalk)\\."
)
