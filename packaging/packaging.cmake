# Installing (cmake --install) and the Debian package (cpack -G DEB).
#
#   <prefix>/bin/littlehelpers
#   <prefix>/share/littlehelpers/assets/...                       the runtime asset folder
#   <prefix>/share/applications/com.example.littlehelpers.desktop
#   <prefix>/share/metainfo/com.example.littlehelpers.metainfo.xml
#   <prefix>/share/icons/hicolor/scalable/apps/com.example.littlehelpers.svg
#   <prefix>/share/icons/hicolor/NxN/apps/com.example.littlehelpers.png
#
# The installed program finds its asset folder beside it (../share/littlehelpers/assets).

include(GNUInstallDirs)
set(LH_APP_ID "com.example.littlehelpers")
set(LH_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
set(LH_ICON_SIZES 16 22 24 32 48 64 128 256 512)

install(TARGETS littlehelpers RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(LH_ASSETS)
  install(DIRECTORY "${LH_ASSET_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/littlehelpers/assets)
endif()
install(FILES "${LH_PACKAGING_DIR}/${LH_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file("${LH_PACKAGING_DIR}/${LH_APP_ID}.metainfo.xml" "${CMAKE_BINARY_DIR}/packaging/${LH_APP_ID}.metainfo.xml"
               @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/packaging/${LH_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${LH_PACKAGING_DIR}/littlehelpers.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${LH_APP_ID}.svg)

# The copyright file, the change log and the manual page, as Debian keeps them (compressed without a
# time stamp, so the package is the same from build to build).
find_program(LH_GZIP gzip)
install(FILES "${LH_PACKAGING_DIR}/copyright" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/littlehelpers)
if(LH_GZIP)
  set(_lh_gz "${CMAKE_BINARY_DIR}/packaging/changelog.gz" "${CMAKE_BINARY_DIR}/packaging/littlehelpers.6.gz")
  add_custom_command(OUTPUT ${_lh_gz}
    COMMAND ${LH_GZIP} -9nc "${LH_PACKAGING_DIR}/changelog" > "${CMAKE_BINARY_DIR}/packaging/changelog.gz"
    COMMAND ${LH_GZIP} -9nc "${LH_PACKAGING_DIR}/littlehelpers.6" > "${CMAKE_BINARY_DIR}/packaging/littlehelpers.6.gz"
    DEPENDS "${LH_PACKAGING_DIR}/changelog" "${LH_PACKAGING_DIR}/littlehelpers.6"
    COMMENT "Compressing the change log and the manual page")
  add_custom_target(packaging_docs ALL DEPENDS ${_lh_gz})
  install(FILES "${CMAKE_BINARY_DIR}/packaging/changelog.gz" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/littlehelpers)
  install(FILES "${CMAKE_BINARY_DIR}/packaging/littlehelpers.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# The PNG icons are drawn from the SVG at build time by the asset build's picture tool.
if(TARGET lh_picture)
  set(_lh_icons)
  foreach(size ${LH_ICON_SIZES})
    set(png "${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/${LH_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}"
      COMMAND $<TARGET_FILE:lh_picture> --preview "${LH_PACKAGING_DIR}/littlehelpers.svg" "${png}" ${size} ${size}
      DEPENDS "${LH_PACKAGING_DIR}/littlehelpers.svg" lh_picture
      COMMENT "Drawing the ${size}x${size} icon"
      VERBATIM)
    list(APPEND _lh_icons "${png}")
    install(FILES "${png}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(icons ALL DEPENDS ${_lh_icons})
else()
  message(STATUS "No picture tool (LH_ASSETS is off): the PNG icons are not drawn or installed")
endif()

# The Debian package: runtime libraries found from the program's links (dpkg-shlibdeps), and the
# font the program writes its texts with.
set(CPACK_PACKAGE_NAME "littlehelpers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Little Helpers developers")
set(CPACK_PACKAGE_CONTACT "The Little Helpers developers <helpers@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "short touch-screen stories and mini-games for small children")
set(CPACK_PACKAGE_DESCRIPTION "Little Helpers is a collection of short touch-screen games for children\n\
of about 3 to 7: little stories and mini-games in Chinese or English, with\n\
music, effects and voice lines.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Section "games" would ask for the program in /usr/games; it lives in bin/ like the install tree.
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.com/littlehelpers")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The install check installs this build into a folder of its own and runs the installed program.
function(_lh_install_test_setup)
  if(TARGET test_platform_desktop)
    add_dependencies(test_platform_desktop littlehelpers)
    if(TARGET packaging_docs)
      add_dependencies(test_platform_desktop packaging_docs)
    endif()
    if(TARGET assets)
      add_dependencies(test_platform_desktop assets icons)
    endif()
    target_compile_definitions(test_platform_desktop PRIVATE LH_BUILD_DIR="${CMAKE_BINARY_DIR}"
      LH_CMAKE_COMMAND="${CMAKE_COMMAND}" LH_PROGRAM="$<TARGET_FILE:littlehelpers>")
  endif()
endfunction()
cmake_language(DEFER CALL _lh_install_test_setup)
