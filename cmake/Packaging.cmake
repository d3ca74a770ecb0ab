# Installation into the usual prefix folders, so desktops list the program in
# their menus, and the Debian package built from it by `cpack -G DEB`.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/data/inscribed-angle.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/inscribed-angle.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(INSCRIBED_PACKAGE_MAINTAINER
    "inscribed-angle maintainers <maintainers@users.noreply.c-seed-fdf49f69.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME inscribed-angle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${INSCRIBED_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching aid for the inscribed angle theorem")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-window program for Japanese classrooms: pupil or teacher drags\n"
    "the points P, A and B around a circle, and the chords, the radii and the\n"
    "painted inscribed and central angles follow, with their sizes in degrees.\n"
    "It also offers the diameter through P, traces of P, a memo pen, straight\n"
    "lines, a grid and landscape printing with the pupil's name.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${INSCRIBED_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries come from dpkg-shlibdeps; what the program loads at run
# time is named here: the faces its layout substitutes, Qt's platform
# plugins and Qt's Japanese translation.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-qpa-plugins, qt6-translations-l10n")

include(CPack)
