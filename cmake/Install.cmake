# Installing the picture book like any desktop program, and its Debian package.
#
#   cmake --install build/release --prefix ~/.local     the program, its content, a menu entry
#   cpack --config build/release/CPackConfig.cmake      picturebook_<version>_<arch>.deb
#
# The program finds its content beside itself (app/ContentLocation.h): <prefix>/bin/picturebook
# reads <prefix>/share/picturebook/content (as authored) and .../generated-content (as built).
include(GNUInstallDirs)

install(TARGETS picturebook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/picturebook/content)
install(DIRECTORY ${PB_GENERATED_CONTENT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/picturebook/generated-content)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/picturebook.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/picturebook.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/picturebook.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME org.picturebook.PictureBook.metainfo.xml)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME picturebook)
set(CPACK_PACKAGE_VENDOR "The picture book developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Interactive fairy tales for children of 3 to 8")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The picture book developers <picturebook@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries it links, as dpkg-shlibdeps finds them, the font it draws text with and the one of emoji.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-color-emoji")
include(CPack)

# A test installs into a folder of its own and plays the tour from there, away from the
# source tree, so the installed program must find everything it needs beside itself.
if(PB_BUILD_TESTS)
  add_test(NAME install_and_run
           COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DOUT=${CMAKE_BINARY_DIR}/install-test
                   -P ${PROJECT_SOURCE_DIR}/cmake/InstallTest.cmake)
endif()
