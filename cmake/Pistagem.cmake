# pistagem_library(NAME <target> [FLAT] LINKS ...)
# One static library per folder; every folder's sources are globbed so that
# adding a file needs no edit here. FLAT takes the folder's own files only
# (its subfolders are libraries of their own); otherwise the subfolders'
# files are taken but those of a subfolder with a CMakeLists.txt of its own.
function(pistagem_library name)
  cmake_parse_arguments(A "FLAT" "" "LINKS" ${ARGN})
  if(A_FLAT)
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    # a subfolder with a CMakeLists.txt of its own is a library of its own
    file(GLOB_RECURSE own CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list ${own})
      get_filename_component(dir ${list} DIRECTORY)
      list(FILTER srcs EXCLUDE REGEX "^${dir}/")
    endforeach()
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    # Unity files of eight sources: Qt's headers are parsed once for eight
    # files. A file-scope helper or constant that two files of one library
    # need is therefore written once in a header (two anonymous-namespace
    # copies break the build), and a name brought in by `using namespace`
    # must not clash with another file's.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${A_LINKS})
  else()
    # a folder still without code
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY PISTAGEM_LIBRARIES ${name})
endfunction()

# pistagem_test(<name> LINKS ... [SOURCES ...] [DB] [SHARDS n])
# A GoogleTest program run under CTest; DB tests get the test cluster fixture.
# Every program gets the test kit's main() (listing testkit/TestMain.cpp
# among the sources is allowed and changes nothing).
# Tests of one folder are globbed: tests/<area>/*_test.cpp is one program.
# SHARDS splits a long program into n CTest tests (<name>_1 .. <name>_n),
# each running its share of the cases in a process of its own (GoogleTest's
# sharding), so that `ctest -j` runs them side by side.
function(pistagem_test name)
  cmake_parse_arguments(A "DB;SERIAL" "SHARDS" "LINKS;SOURCES" ${ARGN})
  # main() is the test kit's, compiled once for every program (target
  # pistagem_testmain) instead of once per program.
  list(FILTER A_SOURCES EXCLUDE REGEX "(^|/)testkit/TestMain\\.cpp$")
  add_executable(${name} ${A_SOURCES} $<TARGET_OBJECTS:pistagem_testmain>)
  list(FIND A_LINKS pistagem_all all_at)
  if(all_at GREATER -1)
    list(REMOVE_ITEM A_LINKS pistagem_all)
    pistagem_link_all(${name})
  endif()
  target_link_libraries(${name} PRIVATE pistagem_testkit ${A_LINKS})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
  if("pistagem_all" IN_LIST A_LINKS)
    pistagem_link_all(${name})
  endif()
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  # The workstation sits in the server's time zone (one that is not UTC), as
  # in a plant: the session's sysdate and the local clock agree.
  set(env "QT_QPA_PLATFORM=offscreen;TZ=America/Sao_Paulo;PISTAGEM_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output;PISTAGEM_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(A_DB)
    list(APPEND env "PISTAGEM_TEST_PGHOST=${PISTAGEM_TEST_PGHOST}" "PISTAGEM_TEST_PGPORT=${PISTAGEM_TEST_PGPORT}")
  endif()
  if(A_SHARDS EQUAL 1)
    set(tests ${name})
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  else()
    set(tests)
    math(EXPR last "${A_SHARDS} - 1")
    foreach(i RANGE ${last})
      math(EXPR n "${i} + 1")
      add_test(NAME ${name}_${n} COMMAND ${name} --gtest_color=no)
      set_tests_properties(${name}_${n} PROPERTIES
        ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${i}")
      list(APPEND tests ${name}_${n})
    endforeach()
  endif()
  set_tests_properties(${tests} PROPERTIES TIMEOUT 1200)
  if(A_DB)
    set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED pgcluster)
  endif()
  # A first guess of each test's seconds, for CTest to start the longest
  # first on a build that has no timings of its own yet (see
  # pistagem_test_costs): the program's test cases, those on a database
  # counted as a few seconds each, shared between its shards.
  set(cases 0)
  foreach(src ${A_SOURCES})
    get_filename_component(src ${src} ABSOLUTE)
    if(src MATCHES "_test\\.cpp$")
      file(STRINGS ${src} found REGEX "^(TEST|TEST_F|TEST_P)\\(")
      list(LENGTH found n)
      math(EXPR cases "${cases} + ${n}")
    endif()
  endforeach()
  if(A_DB)
    math(EXPR cost "(${cases} * 3 + ${A_SHARDS} - 1) / ${A_SHARDS} + 1")
  else()
    math(EXPR cost "${cases} / 10 + 1")
  endif()
  foreach(t ${tests})
    set_property(GLOBAL APPEND PROPERTY PISTAGEM_TEST_COSTS "${t} 1 ${cost}")
  endforeach()
endfunction()

# CTest runs the tests of `ctest -j` longest first by the times it keeps in
# Testing/Temporary/CTestCostData.txt from the runs before; a new build
# (a CI machine's) has none and would start them in the order they were
# declared, the longest maybe last. This writes the first guesses there
# when the file is not there yet; CTest's own timings replace them as it
# runs. (Not the COST property: CTest would then never use its timings.)
function(pistagem_test_costs)
  set(file ${CMAKE_BINARY_DIR}/Testing/Temporary/CTestCostData.txt)
  if(EXISTS ${file})
    return()
  endif()
  get_property(costs GLOBAL PROPERTY PISTAGEM_TEST_COSTS)
  string(REPLACE ";" "\n" costs "${costs}")
  file(WRITE ${file} "${costs}\n---\n")
endfunction()

