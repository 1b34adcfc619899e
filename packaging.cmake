# `cpack -G DEB` in the build folder makes a Debian package of the installed files.
set(MORSE_PACKAGE_MAINTAINER "morse-lesson developers <morse-lesson@localhost>" CACHE STRING
    "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME morse-lesson)
set(CPACK_PACKAGE_VENDOR "The morse-lesson developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Morse code lesson for school (Азбука Морзе)")
set(CPACK_PACKAGE_DESCRIPTION
    "A one-window exercise for a school lesson on codes: the student decodes a Russian word\n\
written in Morse code by typing letters or clicking them in a reference table of the\n\
Russian Morse alphabet, and checks the answer.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${MORSE_HOMEPAGE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MORSE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the Qt platform plugins are loaded at run time, and the window
# asks for Arial, which Liberation Sans stands in for with the same metrics.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")

include(CPack)
