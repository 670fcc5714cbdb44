# Unity builds (STALLWEND_UNITY, on in every preset but dev): a target's sources compile in
# chunks, each a file that includes up to STALLWEND_UNITY_CHUNK sources of one folder, so that a
# file added to a folder moves no other folder's files into a new chunk. The chunks include their
# sources by their path from the source root, so that they compile alike in every checkout (and
# the compiler cache serves them all). A source with compile definitions or options of its own
# compiles alone, and so does one named in unity-exclusions.cmake (a helper of it has the name of
# one in a file beside it).
option(STALLWEND_UNITY "Compile each target's sources in chunks of a folder's files" OFF)
set(STALLWEND_UNITY_CHUNK 16 CACHE STRING "The most source files of one folder compiled together in a unity build")
include(${CMAKE_CURRENT_LIST_DIR}/unity-exclusions.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TestGroups.cmake)

function(stallwend_unity_chunks target)
  if(STALLWEND_UNITY)
    # Once the folder's CMakeLists.txt has run, so that the definitions it gives files are seen.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL stallwend_make_unity_chunks ${target})")
  endif()
endfunction()

function(stallwend_make_unity_chunks target)
  get_target_property(sources ${target} SOURCES)
  set(folders "")
  set(chunk_files "")
  foreach(source IN LISTS sources)
    get_filename_component(source ${source} ABSOLUTE)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    get_source_file_property(definitions ${source} COMPILE_DEFINITIONS)
    get_source_file_property(options ${source} COMPILE_OPTIONS)
    if(NOT relative MATCHES "\\.cpp$" OR relative MATCHES "^\\.\\." OR definitions OR options
       OR relative IN_LIST STALLWEND_UNITY_EXCLUSIONS)
      continue()
    endif()
    get_filename_component(folder ${relative} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT key IN_LIST folders)
      list(APPEND folders ${key})
      set(files_${key} "")
    endif()
    list(APPEND files_${key} ${relative})
  endforeach()
  foreach(key IN LISTS folders)
    list(LENGTH files_${key} count)
    if(count LESS 2)
      continue()
    endif()
    # As few chunks as the limit allows, of sizes that differ by one at most.
    math(EXPR chunks "(${count} + ${STALLWEND_UNITY_CHUNK} - 1) / ${STALLWEND_UNITY_CHUNK}")
    set(index 0)
    foreach(relative IN LISTS files_${key})
      math(EXPR chunk "${index} * ${chunks} / ${count}")
      string(APPEND chunk_${chunk} "#include \"${relative}\"\n")
      set_source_files_properties(${PROJECT_SOURCE_DIR}/${relative} PROPERTIES HEADER_FILE_ONLY ON)
      math(EXPR index "${index} + 1")
    endforeach()
    math(EXPR last "${chunks} - 1")
    foreach(chunk RANGE ${last})
      set(file ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}/${key}_${chunk}.cpp)
      # Written only when it changes, so that a new configure rebuilds no chunk that is the same.
      set(content "/* generated: the ${key} chunk ${chunk} of ${target} */\n${chunk_${chunk}}")
      set(old "")
      if(EXISTS ${file})
        file(READ ${file} old)
      endif()
      if(NOT old STREQUAL content)
        file(WRITE ${file} "${content}")
      endif()
      target_sources(${target} PRIVATE ${file})
      list(APPEND chunk_files ${file})
      unset(chunk_${chunk})
    endforeach()
  endforeach()
  # GCC takes an included file for a header and warns of what only a header could get wrong (a
  # class there with a member of a type that only this file can see).
  if(chunk_files AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${chunk_files} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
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

# One GoogleTest executable per tests/<folder>, registered with CTest in groups (TestGroups.cmake).
# COST: the cost that CTest gives each of its tests unless tests/slow-tests.cmake names it (the
# costliest start first).
function(stallwend_tests folder)
  cmake_parse_arguments(ARG "" "COST" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target ${folder}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} stallwend_test_main GTest::gmock)
  stallwend_unity_chunks(${target})
  stallwend_test_groups(${target} COST ${ARG_COST})
endfunction()
