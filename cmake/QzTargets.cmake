# Helpers that keep the per-folder CMake files to a line or two: sources are
# picked up by glob so that adding a file never means editing a list.

# With QZ_PCH (CI turns it on) the standard headers, and for the tests
# GoogleTest's, are parsed once per target instead of once per file. It stays
# off by default, as the compiler cache hits less with precompiled headers.
option(QZ_PCH "Precompile the standard and GoogleTest headers" OFF)
set(QZ_PCH_STANDARD_HEADERS <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <filesystem>
  <functional> <map> <memory> <mutex> <optional> <string> <string_view> <unordered_map> <vector>)

# With QZ_UNITY (CI turns it on) the libraries and test programs compile their
# files in batches, one compiler run per batch, so the headers they share are
# parsed once per batch instead of once per file. It stays off by default: a
# change to one file recompiles its whole batch, and the cache hits less.
option(QZ_UNITY "Compile the libraries and test programs in batches of files" OFF)
set(QZ_UNITY_BATCH_SIZE 8 CACHE STRING "How many files QZ_UNITY compiles in one batch")

# qz_unity_build(NAME): batches the target's files when QZ_UNITY is on.
function(qz_unity_build name)
  if(QZ_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QZ_UNITY_BATCH_SIZE})
  endif()
endfunction()

# With QZ_SHARED (CI turns it on) the libraries are shared objects: each of the
# many sanitized test and fuzz programs then holds only its own code instead of
# a copy of the whole library, which keeps the CI build's disk use and link
# time small. Releases and the installed package stay static by default.
option(QZ_SHARED "Build the libraries as shared objects" OFF)

# qz_area_library(NAME DIRS [DEPS ...]): a library of every .cpp under the
# folders of the list DIRS; static unless QZ_SHARED is on.
function(qz_area_library name dirs)
  set(sources)
  foreach(dir ${dirs})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    if(QZ_SHARED)
      add_library(${name} SHARED ${sources})
    else()
      add_library(${name} STATIC ${sources})
    endif()
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_link_libraries(${name} PUBLIC ${ARGN})
    if(QZ_PCH)
      target_precompile_headers(${name} PRIVATE ${QZ_PCH_STANDARD_HEADERS})
    endif()
    qz_unity_build(${name})
  else()
    # A floor with no code yet still gives its dependants something to link against.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# qz_test_executable(NAME DIR LIBS...): one GoogleTest program of every .cpp under DIR,
# registered with ctest as a single test.
function(qz_test_executable name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  find_package(GTest REQUIRED)
  # The shared test helpers (tests/support) come first: they use the libraries after them.
  set(support)
  if(TARGET qztest_support)
    set(support qztest_support)
  endif()
  target_link_libraries(${name} PRIVATE ${support} ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  qz_test_program_options(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/test-output)
  set(environment "QZ_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data" "QZ_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output")
  if(QZ_SANITIZE OR QZ_FUZZ)
    # A handler that outlives the test body, run when the fixture frees its
    # forms, must not write to that body's locals unseen.
    list(APPEND environment "ASAN_OPTIONS=detect_stack_use_after_return=1")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
endfunction()

# What every test program compiles with: no fuzzing coverage (only the library
# is fuzzed), no optimisation in CI builds (tests run for seconds, and their
# compile time is what counts), with QZ_PCH its headers precompiled and with
# QZ_UNITY its files batched.
function(qz_test_program_options name)
  get_target_property(options ${name} COMPILE_OPTIONS)
  if(options)
    list(REMOVE_ITEM options -fsanitize=fuzzer-no-link)
    set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "${options}")
  endif()
  if(CMAKE_BUILD_TYPE STREQUAL "CI")
    target_compile_options(${name} PRIVATE -O0)
  endif()
  if(QZ_PCH)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${QZ_PCH_STANDARD_HEADERS})
  endif()
  qz_unity_build(${name})
endfunction()
