# Installation into the usual prefix folders, so desktops list the program in
# their menus and software centres describe it, and the Debian package built
# from it by `cpack -G DEB`.
include(GNUInstallDirs)

set(data ${PROJECT_SOURCE_DIR}/data)
install(FILES ${data}/${INSCRIBED_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data}/${INSCRIBED_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data}/inscribed-angle.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages and the changelog are installed compressed, as Debian keeps
# them: gzip -9 without a name or time stamp, so the same sources give the
# same package.
set(compressed_docs)
function(inscribed_gzip source compressed)
  add_custom_command(OUTPUT ${compressed}
    COMMAND gzip -9 -n -c ${source} > ${compressed}
    DEPENDS ${source} VERBATIM)
  set(compressed_docs ${compressed_docs} ${compressed} PARENT_SCOPE)
endfunction()
set(docs_out ${PROJECT_BINARY_DIR}/docs)
file(MAKE_DIRECTORY ${docs_out}/ja)
inscribed_gzip(${data}/man/inscribed-angle.1 ${docs_out}/inscribed-angle.1.gz)
inscribed_gzip(${data}/man/inscribed-angle.ja.1 ${docs_out}/ja/inscribed-angle.1.gz)
inscribed_gzip(${data}/debian/changelog ${docs_out}/changelog.gz)
add_custom_target(compressed-docs ALL DEPENDS ${compressed_docs})
install(FILES ${docs_out}/inscribed-angle.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${docs_out}/ja/inscribed-angle.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
install(FILES ${data}/debian/copyright ${docs_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog's newest entry is the version being built.
file(STRINGS ${data}/debian/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^inscribed-angle \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "data/debian/changelog starts with \"${changelog_top}\"; "
                      "its newest entry must be for version ${PROJECT_VERSION}")
endif()

set(INSCRIBED_PACKAGE_MAINTAINER "inscribed-angle authors <maintainers@inscribed-angle.org>"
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
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${INSCRIBED_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://inscribed-angle.org/)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The Qt libraries come from dpkg-shlibdeps; what the program loads at run
# time is named here: the faces its layout substitutes, Qt's platform
# plugins and Qt's Japanese translation. On a Wayland desktop Qt's Wayland
# platform lets it run natively instead of through XWayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
