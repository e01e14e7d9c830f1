# The Debian package (`cpack -G DEB` in the build folder, or
# scripts/build-deb.sh): the files of cmake/install_rules.cmake under /usr,
# the runtime dependencies found by dpkg-shlibdeps.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brax)
set(CPACK_PACKAGE_VENDOR "The BRAX team")
set(CPACK_PACKAGE_CONTACT "${BRAX_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION [[
BRAX is a dice game for two to six players sharing one keyboard and
mouse, first released in 1991 for an EGA screen and the PC speaker,
and rebuilt to play exactly as it did, pixel for pixel and rule for
rule: in a window, or headless under a script.]])
set(CPACK_STRIP_FILES ON)
# CPack's strip leaves the compilers' notes (.comment, .note); they are
# removed from the packed program as Debian's own tools do.
find_program(BRAX_OBJCOPY NAMES objcopy REQUIRED)
configure_file(${CMAKE_CURRENT_LIST_DIR}/strip_notes.cmake.in ${CMAKE_BINARY_DIR}/strip_notes.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/strip_notes.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
