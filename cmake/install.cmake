# Installs the game like any desktop game, and packages it for Debian with CPack.
include(GNUInstallDirs)

install(TARGETS quillfen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The accessibility module, loaded by the game only when the desktop's accessibility is on.
get_target_property(module_dir quillfen_atk QUILLFEN_INSTALL_DIR)
install(TARGETS quillfen_atk LIBRARY DESTINATION ${module_dir})
install(FILES res/linux/quillfen.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES res/linux/org.quillfen.Quillfen.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Debian installs man pages compressed; -n keeps the name and time out, so builds repeat.
set(QUILLFEN_MAN_PAGE ${PROJECT_BINARY_DIR}/quillfen.6.gz)
add_custom_command(
  OUTPUT ${QUILLFEN_MAN_PAGE}
  COMMAND gzip -9n < ${PROJECT_SOURCE_DIR}/res/linux/quillfen.6 > ${QUILLFEN_MAN_PAGE}
  DEPENDS res/linux/quillfen.6
  VERBATIM)
add_custom_target(quillfen_man_page ALL DEPENDS ${QUILLFEN_MAN_PAGE})
install(FILES ${QUILLFEN_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 16 24 32 48 64 128 256)
  install(FILES res/linux/icons/quillfen-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quillfen.png)
endforeach()
install(FILES res/linux/icons/quillfen.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillfen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quillfen developers <quillfen@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "naval battle game against a hidden computer fleet")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Naval battle game in one window, with a Russian interface.\n Sink the computer's hidden fleet of ten ships on a 10x10 sea, and lay out\n your own fleet with the mouse."
)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library link names them: libdecor's plugin draws the title bar on
# Wayland (SDL2's package only recommends it), and Mesa's EGL and drivers render the window
# there (without them the game shows on X11). The accessibility module's libraries come from its
# links; the accessibility bus it talks to runs from at-spi2-core, which a desktop with a screen
# reader has.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libdecor-0-plugin-1-cairo")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri, at-spi2-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
