# The warnings every file of the project is held to. QZ_WERROR turns them into
# errors; CI builds with it so that a new warning fails the change that made it.
option(QZ_WERROR "Treat compiler warnings as errors" OFF)

add_compile_options(-Wall -Wextra -Wno-unused-parameter
  $<$<COMPILE_LANGUAGE:CXX>:-Wsuggest-override>
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
  $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>)
# A local that hides another local is a slip; hiding a member or a global is
# the usual way a setter names its argument, so only locals are checked.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wshadow=local>)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wshadow>)
endif()
# GCC 12 inlines std::string's joining of a string and a literal and then
# warns of reads and writes past the ends that never happen; GCC 13 no
# longer does. Those warnings are left to the other compilers there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-array-bounds> $<$<COMPILE_LANGUAGE:CXX>:-Wno-stringop-overread>
    $<$<COMPILE_LANGUAGE:CXX>:-Wno-stringop-overflow>)
  # A Release build optimises across files at link time, where they come again.
  add_link_options(-Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow)
endif()
if(QZ_WERROR)
  add_compile_options(-Werror)
endif()
