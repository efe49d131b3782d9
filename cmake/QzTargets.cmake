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
# A test file compiled without optimisation spends most of its time reading
# the headers it shares with the other tests of its program, so the tests
# come in larger batches; the libraries' time goes to code generation, which
# larger batches do not shorten.
set(QZ_UNITY_TEST_BATCH_SIZE 32 CACHE STRING "How many test files QZ_UNITY compiles in one batch")

# The ThreadSanitizer build compiles without optimisation, so its libraries'
# time goes to reading headers as the tests' does: they come in the tests'
# larger batches there, which takes a sixth off its compile.
if(QZ_TSAN)
  set(QZ_LIBRARY_BATCH_SIZE ${QZ_UNITY_TEST_BATCH_SIZE})
else()
  set(QZ_LIBRARY_BATCH_SIZE ${QZ_UNITY_BATCH_SIZE})
endif()

# qz_unity_build(NAME [BATCH_SIZE]): batches the target's files when QZ_UNITY is on.
function(qz_unity_build name)
  set(size ${QZ_LIBRARY_BATCH_SIZE})
  if(ARGC GREATER 1)
    set(size ${ARGV1})
  endif()
  if(QZ_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
    # GCC reads the files of a batch as headers of it and warns of their
    # classes holding a type of a file's anonymous namespace, which no other
    # file of the program can see anyway.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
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
# compile time is what counts).
function(qz_test_compile_options name)
  get_target_property(options ${name} COMPILE_OPTIONS)
  if(options)
    list(REMOVE_ITEM options -fsanitize=fuzzer-no-link)
    set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "${options}")
  endif()
  if(CMAKE_BUILD_TYPE STREQUAL "CI")
    target_compile_options(${name} PRIVATE -O0)
  endif()
endfunction()

# qz_unity_skip_clashes(NAME): the types test files declare for themselves
# (their TCase rows, say) often share a name, which clashes when two such
# files land in one batch; those files compile alone.
function(qz_unity_skip_clashes name)
  get_target_property(sources ${name} SOURCES)
  set(clashing)
  foreach(source ${sources})
    file(STRINGS ${source} declarations REGEX "^(struct|class|using) T[A-Za-z0-9_]*( final)?( :| {| =|$)")
    foreach(declaration ${declarations})
      string(REGEX REPLACE "^[a-z]+ (T[A-Za-z0-9_]*).*" "\\1" type "${declaration}")
      if(DEFINED first_with_${type} AND NOT first_with_${type} STREQUAL source)
        list(APPEND clashing ${first_with_${type}} ${source})
      elseif(NOT DEFINED first_with_${type})
        set(first_with_${type} ${source})
      endif()
    endforeach()
  endforeach()
  if(clashing)
    set_source_files_properties(${clashing} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# The options of a test program: those above, with QZ_PCH its headers
# precompiled and with QZ_UNITY its files batched.
function(qz_test_program_options name)
  qz_test_compile_options(${name})
  if(QZ_PCH)
    # The test programs compile with the same options, so they share one
    # precompiled header instead of each making its own. A header is built
    # with threads on or off, and some programs' packages (Cairo's) turn them
    # on, so every test program has them on.
    if(NOT TARGET qztest_pch)
      file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/qztest_pch.cpp CONTENT "")
      add_library(qztest_pch OBJECT ${PROJECT_BINARY_DIR}/qztest_pch.cpp)
      target_link_libraries(qztest_pch PRIVATE GTest::gtest GTest::gmock)
      qz_test_compile_options(qztest_pch)
      target_compile_options(qztest_pch PRIVATE -pthread)
      target_precompile_headers(qztest_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${QZ_PCH_STANDARD_HEADERS})
    endif()
    target_compile_options(${name} PRIVATE -pthread)
    target_precompile_headers(${name} REUSE_FROM qztest_pch)
  endif()
  qz_unity_build(${name} ${QZ_UNITY_TEST_BATCH_SIZE})
  if(QZ_UNITY)
    qz_unity_skip_clashes(${name})
  endif()
endfunction()
