# `cpack -G DEB` in the build folder makes a Debian package of the installed files.
set(CPACK_PACKAGE_NAME morse-lesson)
set(CPACK_PACKAGE_VENDOR "The morse-lesson developers")
set(CPACK_PACKAGE_VERSION ${MORSE_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Morse code lesson for school (Азбука Морзе)")
set(CPACK_PACKAGE_DESCRIPTION
    "A one-window exercise for a school lesson on codes: the student decodes a\n\
Russian word written in Morse code by typing letters or clicking them in a\n\
reference table of the Russian Morse alphabet, and checks the answer.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${MORSE_HOMEPAGE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${MORSE_VERSION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MORSE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the window asks for Arial, which Liberation Sans stands in
# for with the same metrics. Qt's platform plugins for X11 come with libqt6gui6, and Qt's
# Russian texts are compiled in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Run by cpack itself: refuses to make a package whose dependencies would be incomplete.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/desktop/debian/cpack-checks.cmake)

include(CPack)
