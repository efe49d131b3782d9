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
if(QZ_WERROR)
  add_compile_options(-Werror)
endif()
