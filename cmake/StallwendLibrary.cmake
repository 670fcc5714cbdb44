# Unity builds (CMAKE_UNITY_BUILD, on in the test command's presets): a target's sources compile
# in chunks, each of files of one folder, at most STALLWEND_UNITY_CHUNK of them, so that a file
# added to a folder moves no other folder's files into a new chunk. A source that cannot share a
# chunk (a helper's name clashes with one in a file beside it) is named in unity-exclusions.cmake.
set(STALLWEND_UNITY_CHUNK 8 CACHE STRING "The most source files of one folder compiled together in a unity build")
include(${CMAKE_CURRENT_LIST_DIR}/unity-exclusions.cmake)

function(stallwend_unity_chunks target)
  get_target_property(unity ${target} UNITY_BUILD)
  if(NOT unity)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  # GCC takes an included file for a header and warns of what only a header could get wrong:
  # a class there with a member of a type that only this file can see.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  get_target_property(sources ${target} SOURCES)
  set(folders "")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    if(relative IN_LIST STALLWEND_UNITY_EXCLUSIONS)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    get_filename_component(folder ${relative} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT key IN_LIST folders)
      list(APPEND folders ${key})
      set(files_${key} "")
    endif()
    list(APPEND files_${key} ${source})
  endforeach()
  foreach(key IN LISTS folders)
    list(LENGTH files_${key} count)
    # As few chunks as the limit allows, of sizes that differ by one at most.
    math(EXPR chunks "(${count} + ${STALLWEND_UNITY_CHUNK} - 1) / ${STALLWEND_UNITY_CHUNK}")
    set(index 0)
    foreach(source IN LISTS files_${key})
      math(EXPR chunk "${index} * ${chunks} / ${count}")
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP "${key}_${chunk}")
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
endfunction()

# One static library per top-level source folder, named stallwend_<folder>.
# Sources are globbed so that a new file needs no edit here.
# EXCLUDE: a regular expression of sources left out.
function(stallwend_library folder)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(target stallwend_${folder})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    stallwend_unity_chunks(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One GoogleTest executable per tests/<folder>, registered with CTest. COST: the cost that CTest
# gives each of its tests unless tests/slow-tests.cmake names it (the costliest start first).
function(stallwend_tests folder)
  cmake_parse_arguments(ARG "" "COST" "DEPS" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target ${folder}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} stallwend_test_support GTest::gtest_main GTest::gmock)
  stallwend_unity_chunks(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "STALLWEND_BIN_DIR=${PROJECT_BINARY_DIR}/app" COST ${ARG_COST})
endfunction()

# The measured costs of the slowest tests, read by CTest once the tests of the calling folder are
# listed: call it after the folder's last test.
function(stallwend_test_costs)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${PROJECT_SOURCE_DIR}/tests/slow-tests.cmake)
endfunction()
