# Installs the game like any desktop game, and packages it for Debian with CPack.
include(GNUInstallDirs)

install(TARGETS quillfen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES res/linux/quillfen.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES res/linux/org.quillfen.Quillfen.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES res/linux/quillfen.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 16 32 48 128)
  install(FILES res/linux/icons/quillfen-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quillfen.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillfen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quillfen developers <quillfen@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "naval battle game against a hidden computer fleet")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Naval battle game in one window, with a Russian interface.\n Sink the computer's hidden fleet of ten ships on a 10x10 sea, and lay out\n your own fleet with the mouse.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
