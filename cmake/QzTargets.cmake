# Helpers that keep the per-folder CMake files to a line or two: sources are
# picked up by glob so that adding a file never means editing a list.

# qz_area_library(NAME DIRS [DEPS ...]): a static library of every .cpp under the
# folders of the list DIRS.
function(qz_area_library name dirs)
  set(sources)
  foreach(dir ${dirs})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    # A floor with no code yet still gives its dependants something to link against.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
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
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/test-output)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QZ_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;QZ_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output")
endfunction()
