# Read by cpack before it makes a package. Without dpkg-shlibdeps CPack's DEB generator would
# write a package that names none of the libraries the program needs, which installs and then
# cannot start; stop with a clear message instead.
cmake_policy(SET CMP0109 NEW) # a program must be executable to count
if(CPACK_GENERATOR STREQUAL "DEB")
    find_program(MORSE_DPKG_SHLIBDEPS dpkg-shlibdeps)
    find_program(MORSE_FILE file)
    if(NOT MORSE_DPKG_SHLIBDEPS OR NOT MORSE_FILE)
        message(FATAL_ERROR
            "Making a Debian package needs dpkg-shlibdeps (package dpkg-dev) and file "
            "(package file) to find the libraries the program needs; install them "
            "(sudo apt-get install dpkg-dev file) or run scripts/make-package.sh.")
    endif()
endif()
