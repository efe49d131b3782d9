# `cmake --install` puts the headers, the libraries (static unless QZ_SHARED), a CMake package
# (find_package(Lumatrix CONFIG) gives Lumatrix::qz and Lumatrix::qzplatform)
# and a pkg-config file (lumatrix) under the prefix.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QZ_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/lumatrix)
set(QZ_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Lumatrix)
set(qz_installed_targets
  qz qzplatform qzplatform_controls qzplatform_windows qzplatform_data qzplatform_graphics qzplatform_base
  qzplatform_rtl)

# A program that links a sanitized library needs the sanitizer's runtime too.
set(QZ_SANITIZER_LINK_FLAGS "")
if(QZ_SANITIZE OR QZ_FUZZ)
  set(QZ_SANITIZER_LINK_FLAGS "-fsanitize=address,undefined")
  set_property(TARGET qzplatform_rtl APPEND PROPERTY
    INTERFACE_LINK_OPTIONS $<INSTALL_INTERFACE:${QZ_SANITIZER_LINK_FLAGS}>)
endif()

foreach(target ${qz_installed_targets})
  target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${QZ_INSTALL_INCLUDEDIR}>)
endforeach()
install(TARGETS ${qz_installed_targets} EXPORT LumatrixTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT LumatrixTargets NAMESPACE Lumatrix:: DESTINATION ${QZ_INSTALL_CMAKEDIR})

# Headers keep their paths ("platform/controls/core/form.h", "lib/foundation/...").
foreach(area platform lib)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${area} DESTINATION ${QZ_INSTALL_INCLUDEDIR}
    FILES_MATCHING PATTERN "*.h")
endforeach()
# The font map that gives the classic font names their metrics: a program
# finds it through QZ_FONTS_CONF, or as fonts/fonts.conf beside itself.
install(FILES ${PROJECT_SOURCE_DIR}/platform/fonts/fonts.conf
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lumatrix/fonts)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/LumatrixConfig.cmake.in
  ${PROJECT_BINARY_DIR}/LumatrixConfig.cmake INSTALL_DESTINATION ${QZ_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/LumatrixConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/LumatrixConfig.cmake ${PROJECT_BINARY_DIR}/LumatrixConfigVersion.cmake
  DESTINATION ${QZ_INSTALL_CMAKEDIR})

# The file finds the prefix from where it lies, so the tree can be installed
# under any --prefix or moved.
file(RELATIVE_PATH QZ_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" QZ_PC_TO_PREFIX "${QZ_PC_TO_PREFIX}")
set(QZ_GIF_LIBRARY ${GIF_LIBRARY})
if(QZ_SHARED)
  set(QZ_LIBRARY_KIND shared)
else()
  set(QZ_LIBRARY_KIND static)
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/lumatrix.pc.in ${PROJECT_BINARY_DIR}/lumatrix.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/lumatrix.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
